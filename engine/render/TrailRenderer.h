// TrailRenderer: draws a fading ribbon behind its object while emitting; the drawn ribbon
// lasts `time` seconds after emission stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Assets.h"

namespace engine {

class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer)
public:
    bool emitting = true;
    float time = 5;
    Ref<Material> material;
    void Fields(FieldVisitor& v) override {
        Visit(v, "emitting", emitting);
        Visit(v, "time", time);
        Visit(v, "material", material);
    }
};

}  // namespace engine
