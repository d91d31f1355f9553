/*
 * Routes each trigger contact in one pass: the tag picks the case, the other object reacts, then
 * the controller takes its part. Effect patches start a routine on the controller, with a box from
 * a pool kept here through which the routine can reach its own handle.
 */
#include "game/player/PlayerHitDetection.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/track/EffectObject.h"
#include "game/track/ICollission.h"

void PlayerHitDetection::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "controller", controller);
    engine::Visit(v, "hitParticles", hitParticles);
}

// A box no running effect holds any more (only this list does), or a new one.
void PlayerHitDetection::OnCreate() {
    boxes_.reserve(2 * kBoxesMadeFirst);
    for (int i = 0; i < kBoxesMadeFirst; ++i)
        boxes_.push_back(std::make_shared<RoutineBox>());
}

std::shared_ptr<RoutineBox> PlayerHitDetection::FreeBox() {
    for (const std::shared_ptr<RoutineBox>& box : boxes_) {
        // The list's own pointer is one owner, so a count of 1 means free; the returned copy
        // raises it to 2, and the box stays taken until the last outside copy goes.
        if (box.use_count() == 1) return box;
    }
    return boxes_.emplace_back(std::make_shared<RoutineBox>());
}

void PlayerHitDetection::TriggerParticles() {
    if (hitParticles) hitParticles->Play();
}

void PlayerHitDetection::OnTriggerBegin(engine::Collider& other) {
    engine::SceneObject& object = other.sceneObject();
    const std::string& tag = object.Tag();
    const bool small = tag == "Small Object";
    const bool crash = tag == "Large Object" || tag == "Boundary";
    const bool effect = tag == "Effect";
    // The case is settled before the object reacts, so a reaction that alters the object cannot
    // change the branch taken below.
    if (!small && !crash && !effect && tag != "Collectable") return;

    // The object's own reaction comes first.
    if (ICollission* reaction = object.GetComponent<ICollission>()) reaction->OnCollision();
    if (!controller) return;

    if (small) {
        controller->DamagePlayer();
        TriggerParticles();
    } else if (crash) {
        controller->EndGame();
        TriggerParticles();
    } else if (effect) {
        const EffectObject* patch = object.GetComponent<EffectObject>();
        std::shared_ptr<RoutineBox> box = FreeBox();
        box->routine = controller->StartRoutine(
            controller->EffectPlayer(patch ? patch->effect : engine::Ref<Effect>(), box));
    }
}
