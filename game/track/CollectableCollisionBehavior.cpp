#include "game/track/CollectableCollisionBehavior.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/score/ScoreTracker.h"

void CollectableCollisionBehavior::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "collectableComponent", collectableComponent);
}

void CollectableCollisionBehavior::OnCollision() {
    // A coin is gone after its first contact, even before it leaves the scene.
    if (sceneObject().IsDestroyed()) return;
    if (collectableComponent) OnCollisionEvent.Raise(*collectableComponent);
    if (ScoreTracker::Instance) ScoreTracker::Instance->CoinCollect();
    scene()->Destroy(sceneObject());
}
