// EffectObject: marks a surface patch (oil, water) with the effect it has on the car.
//
//   patch.AddComponent<EffectObject>().effect = &oil;   // an Effect data asset
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/player/Effect.h"

class EffectObject : public engine::Component {
    ENGINE_COMPONENT(EffectObject)
public:
    engine::Ref<Effect> effect;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "effect", effect); }
};
