// PlayerController: the player's car. It drives forward on its own at curMaxSpeed every physics
// step, steers from the keys A and D or a touch on either half of the screen, and decides the
// run's transitions:
//
//   Ready     --press-------------> Driving    (GameManager::PlayGame)
//   Driving   --crash (EndGame)---> Crashed    (GameManager::EndGame)
//   Crashed   --count finished, press-> Resetting (GameManager::ResetGame)
//   Resetting --fade complete-----> Ready      (ResetPlayer)
//
// Surface effects (oil, water) run as EffectPlayer routines that add to the speed and steering
// rate in force for their duration and spawn a trail that rides on the car.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/events/Event.h"
#include "engine/events/Subscriptions.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/DriveStep.h"
#include "game/player/Effect.h"
#include "game/player/PlayerInputActions.h"
#include "game/player/RoutineBox.h"
#include "game/player/TouchControls.h"
#include "game/player/Trails.h"

class PlayerController : public engine::Component {
    ENGINE_COMPONENT(PlayerController)
public:
    using Context = engine::InputAction::CallbackContext;

    // Each driving step's inputs, before the step (a ghost's recording listens).
    static inline engine::Event<const DriveInput&> OnDrive;

    engine::Ref<engine::RigidBody> rb;
    float acceleration = 0.0f;
    float maxSpeed = 0.0f;
    float turnSpeed = 0.0f;
    int32_t maxTurnAngle = 0;
    float curAcceleration = 0.0f;
    float curMaxSpeed = 0.0f;
    float curTurnSpeed = 0.0f;
    float lateSpeed = 0.0f;  // the late run's gain, part of curMaxSpeed like an effect's
    float currentAngle = 0.0f;
    float turn = 0.0f;
    bool playerActive = false;
    bool playerControls = true;
    bool gameEnd = false;
    bool touching = false;
    bool leftHeld = false;   // key A
    bool rightHeld = false;  // key D
    std::optional<PlayerInputActions> input;
    std::optional<TouchControls> touchControls;
    engine::Vector3 playerStartPos{0.0f};
    engine::Ref<engine::ParticleEmitter> smoke;
    engine::Ref<engine::ParticleEmitter> speed;
    std::vector<engine::RoutineHandle> effects;
    std::vector<engine::Ref<Effect>> effectType;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    std::vector<engine::Ref<Trails>> activeTrails;
    engine::Ref<engine::Material> trailMaterial;
    engine::Ref<engine::Template> trailTemplate;

    void TurnLeft(const Context&) { turn -= 1.0f; }
    void TurnRight(const Context&) { turn += 1.0f; }
    void StartPress(const Context& context);
    // The late run's gain in force from now on; speed lines follow effects, not this.
    void SetLateSpeed(float gain) {
        curMaxSpeed += gain - lateSpeed;
        lateSpeed = gain;
    }
    void TickerFinished();
    void EndGame();
    void ResetPlayer();
    void DamagePlayer();
    engine::Routine EffectPlayer(engine::Ref<Effect> effect, std::shared_ptr<RoutineBox> box);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    // Steering follows what is held: each key's state is kept, so a key released after a touch
    // (which sets `turn` outright) cannot leave the car steering with nothing held. While a touch
    // is held it decides; when it ends, the keys still held do.
    void HoldLeft(const Context&) { SetKeyHeld(leftHeld, true); }
    void ReleaseLeft(const Context&) { SetKeyHeld(leftHeld, false); }
    void HoldRight(const Context&) { SetKeyHeld(rightHeld, true); }
    void ReleaseRight(const Context&) { SetKeyHeld(rightHeld, false); }
    void SetKeyHeld(bool& key, bool held) {
        key = held;
        if (!touching) turn = KeyTurn();
    }
    float KeyTurn() const { return (rightHeld ? 1.0f : 0.0f) - (leftHeld ? 1.0f : 0.0f); }
    // Space and Enter press like a tap but do not steer: only a real touch does.
    void StartTouch(const Context&) { touching = engine::InputSystem::touchscreen().IsPressed(); }
    void EndTouch(const Context&) {
        touching = false;
        turn = KeyTurn();
    }
    bool CheckForEffect(std::string_view name) const;
    void TrailToggle(bool set, const engine::Ref<engine::Material>& material);
    void BindStartPress();
    void UnbindStartPress();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
