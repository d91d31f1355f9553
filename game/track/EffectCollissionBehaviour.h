// EffectCollissionBehaviour: a surface patch (oil, water). A contact is only announced, with
// the patch's EffectObject; the car starts the effect itself.
//
//   EffectCollissionBehaviour::OnCollisionEvent.Subscribe<&Sounds::OnEffect>(this);
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/track/EffectObject.h"
#include "game/track/ICollission.h"

class EffectCollissionBehaviour : public engine::Component, public ICollission {
    ENGINE_COMPONENT(EffectCollissionBehaviour)
public:
    using CollisionEvent = void(EffectObject& effect);
    static inline engine::Event<EffectObject&> OnCollisionEvent;

    engine::Ref<EffectObject> effectComponent;
    engine::Ref<EffectObject> EffectComponent() const { return effectComponent; }

    void OnCollision() override {
        if (effectComponent) OnCollisionEvent.Raise(*effectComponent);
    }

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "effectComponent", effectComponent);
    }
};
