// PlayerHitDetection: sorts the car's trigger contacts by the other object's tag. The other
// object reacts first, through its ICollission behaviour if it has one; then the car does its
// part: a small obstacle costs a puff, a large obstacle or a boundary ends the run, a surface
// patch starts an effect routine, a collectable is simply collected.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/PlayerController.h"
#include "game/player/RoutineBox.h"

class PlayerHitDetection : public engine::Component {
    ENGINE_COMPONENT(PlayerHitDetection)
public:
    engine::Ref<PlayerController> controller;
    engine::Ref<engine::ParticleEmitter> hitParticles;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnTriggerBegin(engine::Collider& other) override;

private:
    void TriggerParticles();
    std::shared_ptr<RoutineBox> FreeBox();

    // The boxes that carry effect routines their own handles, reused once their routine ends;
    // a few are made with the car, so driving onto a patch allocates nothing.
    static constexpr int kBoxesMadeFirst = 4;
    std::vector<std::shared_ptr<RoutineBox>> boxes_;
};
