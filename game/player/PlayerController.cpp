/*
 * Turns key and touch input into driving steps and takes the car through its run states.
 * playerControls means the car is ready and playerActive that it is driving: a press starts the
 * run, EndGame clears both, a press after the score ticker finishes asks for a reset, and
 * ResetPlayer makes the car ready again when the fade completes. Surface effects run as routines
 * that add to the speed and steering rate in force, which the next physics step picks up, and take
 * their share back when they end.
 */
#include "game/player/PlayerController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"

void PlayerController::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "acceleration", acceleration);
    engine::Visit(v, "maxSpeed", maxSpeed);
    engine::Visit(v, "turnSpeed", turnSpeed);
    engine::Visit(v, "maxTurnAngle", maxTurnAngle);
    engine::Visit(v, "playerStartPos", playerStartPos);
    engine::Visit(v, "smoke", smoke);
    engine::Visit(v, "speed", speed);
    engine::Visit(v, "trails", trails);
    engine::Visit(v, "trailTemplate", trailTemplate);
}

// --- life cycle -------------------------------------------------------------------------------

void PlayerController::OnCreate() {
    rb = GetComponent<engine::RigidBody>();
    // Room for the effects of several patches at once, so driving onto one allocates nothing.
    constexpr size_t kEffects = 16;
    effects.reserve(kEffects);
    effectType.reserve(kEffects);
    activeTrails.reserve(kEffects);
    touchControls.emplace();
    input.emplace();
    input->Player().Enable();

    PlayerInputActions::PlayerActions player = input->Player();
    TouchControls::TouchActions touch = touchControls->Touch();
    player.Left().performed.Add<&PlayerController::HoldLeft>(this);
    player.Right().performed.Add<&PlayerController::HoldRight>(this);
    player.Left().performed.Add<&PlayerController::StartPress>(this);
    player.Right().performed.Add<&PlayerController::StartPress>(this);
    player.Left().canceled.Add<&PlayerController::ReleaseLeft>(this);
    player.Right().canceled.Add<&PlayerController::ReleaseRight>(this);
    touch.TouchPress().started.Add<&PlayerController::StartTouch>(this);
    touch.TouchPress().canceled.Add<&PlayerController::EndTouch>(this);
    touch.TouchPress().started.Add<&PlayerController::StartPress>(this);

    // The cur values are what effects change; the tuned fields stay as the base that ResetPlayer
    // returns the speed and steering to.
    curAcceleration = acceleration;
    curMaxSpeed = maxSpeed;
    curTurnSpeed = turnSpeed;
}

// OnCreate must have run first, since input and touchControls are used here without a check.
void PlayerController::OnEnable() {
    input->Player().Enable();
    touchControls->Enable();
    subscriptions.Add<&PlayerController::ResetPlayer>(UserInterfaceManager::OnFadeComplete, this);
    subscriptions.Add<&PlayerController::TickerFinished>(ScoreTickerBehaviour::OnTickerFinished,
                                                         this);
}

void PlayerController::OnDisable() {
    input->Player().Disable();
    touchControls->Disable();
}

// --- driving ----------------------------------------------------------------------------------

void PlayerController::OnPhysicsStep() {
    if (playerActive && rb) {
        const DriveInput in{turn, curAcceleration, curMaxSpeed, curTurnSpeed};
        // Raised before the step, so a listener sees the input while the car is still where this
        // step begins.
        OnDrive.Raise(in);
        DriveStep(sceneObject(), *rb, currentAngle, maxTurnAngle, in);
    }
    // The same threshold starts the speed effect in EffectPlayer, so it stops once no more than
    // the base and lateSpeed remain.
    if (curMaxSpeed <= maxSpeed + lateSpeed && speed) speed->Stop();
    if (touching && touchControls) {
        const float x = touchControls->Touch().TouchPosition().ReadValue<engine::Vector2>().x;
        // Read after the step, so a touch steers from the next one on; while it lasts it replaces
        // the turn set by the keys. The exact middle counts as left.
        turn = x > static_cast<float>(engine::Screen::Width() / 2) ? 1.0f : -1.0f;
    }
    if (effects.empty() && UserInterfaceManager::Instance) {
        UserInterfaceManager::Instance->ToggleScoreRotation(false);
    }
}

// --- run transitions --------------------------------------------------------------------------

void PlayerController::BindStartPress() {
    input->Player().Left().performed.Add<&PlayerController::StartPress>(this);
    input->Player().Right().performed.Add<&PlayerController::StartPress>(this);
    touchControls->Touch().TouchPress().started.Add<&PlayerController::StartPress>(this);
}

// Called when a run starts, so presses made while steering or just after a crash cannot ask for a
// reset; TickerFinished binds them again.
void PlayerController::UnbindStartPress() {
    input->Player().Left().performed.Remove<&PlayerController::StartPress>(this);
    input->Player().Right().performed.Remove<&PlayerController::StartPress>(this);
    touchControls->Touch().TouchPress().started.Remove<&PlayerController::StartPress>(this);
}

void PlayerController::StartPress(const Context&) {
    if (playerActive && playerControls) return;  // the run is in progress
    if (ModalPanel::AnyShowing()) return;        // a key under the terms or the settings
    if (!playerActive && playerControls) {
        playerActive = true;
        GameManager::Instance->PlayGame();
        UnbindStartPress();
        return;
    }
    // Reached after a crash, with both flags false. Clearing gameEnd lets one press ask for the
    // reset; further presses do nothing until ResetPlayer sets playerControls.
    if (gameEnd) {
        gameEnd = false;
        GameManager::Instance->ResetGame();
    }
}

void PlayerController::TickerFinished() {
    BindStartPress();
}

void PlayerController::EndGame() {
    // Two crash contacts in one step (an obstacle and a wall) end the run once; a crash while
    // not driving does nothing.
    if (!playerActive) return;
    playerActive = false;
    playerControls = false;
    if (speed) speed->Stop();
    // DriveStep no longer runs once playerActive is false, so the last velocity would otherwise
    // stay on the body.
    if (rb) rb->SetVelocity(engine::Vector3(0.0f));
    if (smoke) smoke->Play();
    GameManager::Instance->EndGame();
    gameEnd = true;
}

void PlayerController::ResetPlayer() {
    engine::Log::Info("reset");
    engine::SceneObject& car = sceneObject();
    car.SetPosition(playerStartPos);
    car.SetLocalEulerAngles(engine::Vector3(0.0f));
    for (const engine::RoutineHandle& h : effects) {
        if (!h.Empty()) StopRoutine(h);
    }
    for (const engine::Ref<Trails>& t : activeTrails) {
        if (t) scene()->Destroy(t->sceneObject());
    }
    activeTrails.clear();
    effects.clear();
    // A stopped routine never removes its own entry, so none of them is in force any more.
    effectType.clear();
    // Set outright, not reduced: a stopped routine never reaches the lines that take its share
    // back.
    curMaxSpeed = maxSpeed;
    lateSpeed = 0.0f;
    curTurnSpeed = turnSpeed;
    currentAngle = 0.0f;
    if (smoke) {
        smoke->Stop();
        smoke->Clear();
    }
    playerControls = true;
}

void PlayerController::DamagePlayer() {
    engine::Log::Info("damage player");
}

// --- surface effects --------------------------------------------------------------------------

engine::Routine PlayerController::EffectPlayer(engine::Ref<Effect> effect,
                                               std::shared_ptr<RoutineBox> box) {
    if (!effect) co_return;
    if (UserInterfaceManager::Instance) UserInterfaceManager::Instance->ToggleScoreRotation(true);
    trailMaterial = effect->trailColor;
    co_await engine::EndOfFrame{};

    // The handle is read from the box only after the wait, so whoever starts the routine has until
    // the end of the frame to store it there.
    effects.push_back(box->routine);
    effectType.push_back(effect);
    engine::Ref<Trails> trail;
    if (trailTemplate) {
        engine::SceneObject& spawned = trailTemplate->Take(*scene(), &sceneObject());
        trail = spawned.GetComponent<Trails>();
        spawned.SetLocalPosition(engine::Vector3(0.0f));
        if (trail) {
            activeTrails.push_back(trail);
            trail->trailMaterials = effect->trailColor;
            // Outlasts the effect by 5: a duration of 3 gives a LifeTime of 8.
            trail->LifeTime = effect->duration + 5.0f;
            trail->SetMaterials();  // a reused trail has had its first frame
        }
    }
    // Effects add up, so patches can overlap and end in any order: from a base of 20, two patches
    // of +5 give 30, then 25 when one ends, then 20.
    curMaxSpeed += effect->maxSpeed;
    curTurnSpeed += effect->turningSpeed;
    if (curMaxSpeed > maxSpeed + lateSpeed && speed) speed->Play();

    co_await engine::Seconds{effect->duration};

    curMaxSpeed -= effect->maxSpeed;
    curTurnSpeed -= effect->turningSpeed;
    std::erase(effects, box->routine);
    // Removes a single entry, because the same effect may be in force from another patch and
    // CheckForEffect must go on finding it.
    if (auto it = std::find(effectType.begin(), effectType.end(), effect); it != effectType.end()) {
        effectType.erase(it);
    }
    // The trail is only dropped from the list here, not destroyed, so a later ResetPlayer leaves
    // it alone.
    if (trail) std::erase(activeTrails, trail);
}

// Compares effectName, not the asset, so different effects sharing a name both count.
bool PlayerController::CheckForEffect(std::string_view name) const {
    return std::any_of(effectType.begin(), effectType.end(),
                       [&](const engine::Ref<Effect>& e) { return e && e->effectName == name; });
}

void PlayerController::TrailToggle(bool set, const engine::Ref<engine::Material>& material) {
    for (const engine::Ref<engine::TrailRenderer>& t : trails) {
        if (!t) continue;
        t->emitting = set;
        t->material = material;
    }
}
