// StackChildren: lays its children out top to bottom, one `step` apart (the quest cards come
// and go).
//
//   {"type": "StackChildren", "fields": {"step": 92}}
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

class StackChildren : public engine::Component {
    ENGINE_COMPONENT(StackChildren)
public:
    float step = 0.0f;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "step", step); }

protected:
    void OnLateFrame() override;

private:
    // Each place's child and its layout, found again only when another child takes the place.
    struct Place {
        engine::Ref<engine::SceneObject> child;
        engine::Ref<engine::UITransform> transform;
    };
    std::vector<Place> places_;
};
