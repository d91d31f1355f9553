/*
 * Moves one shared emitter to the coin named by each collision event and plays it; the
 * subscription is renewed on enable because disabling clears it.
 */
#include "game/presentation/CoinSparkle.h"

#include "engine/reflect/FieldVisitor.h"
#include "game/track/CollectableCollisionBehavior.h"

void CoinSparkle::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "burst", burst);
}

void CoinSparkle::OnEnable() {
    subscriptions.Add<&CoinSparkle::OnCoin>(CollectableCollisionBehavior::OnCollisionEvent, this);
}

void CoinSparkle::OnCoin(Collectable& coin) {
    if (!burst) return;
    burst->sceneObject().SetPosition(coin.sceneObject().Position());
    burst->Play();
}
