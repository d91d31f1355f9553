// CoinSparkle: a picked-up coin bursts into sparks where it was, so the pickup reads at a glance
// even when the floating "+5" is hidden behind the car. The burst is a particle emitter of the
// scene (its look is data); this moves it to each coin and plays it.
//
//   {"type": "CoinSparkle", "fields": {"burst": ".#ParticleEmitter"}}
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/render/ParticleEmitter.h"

class Collectable;

class CoinSparkle : public engine::Component {
    ENGINE_COMPONENT(CoinSparkle)
public:
    engine::Ref<engine::ParticleEmitter> burst;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void OnCoin(Collectable& coin);
    engine::Subscriptions subscriptions{*this};
};
