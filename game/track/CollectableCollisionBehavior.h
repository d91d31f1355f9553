// CollectableCollisionBehavior: a coin's reaction to the car. The contact is announced on
// OnCollisionEvent, the score gains ScoreTracker's coinBonus, and the coin is gone.
//
//   CollectableCollisionBehavior::OnCollisionEvent.Subscribe<&Texts::OnCoin>(this);
//   coin.GetComponent<ICollission>()->OnCollision();
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "game/track/Collectable.h"
#include "game/track/ICollission.h"

class CollectableCollisionBehavior : public engine::Component, public ICollission {
    ENGINE_COMPONENT(CollectableCollisionBehavior)
public:
    using CollisionEvent = void(Collectable& collectable);
    static inline engine::Event<Collectable&> OnCollisionEvent;

    engine::Ref<Collectable> collectableComponent;
    engine::Ref<Collectable> CollectableComponent() const { return collectableComponent; }

    void OnCollision() override;

    void Fields(engine::FieldVisitor& v) override;
};
