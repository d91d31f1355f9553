/*
 * Builds the developers' line from the live scene. Update looks for the car and the track until
 * each is found, then reads them afresh on every call. Without a car the line says Ready at speed
 * 0, and without a track difficulty 0.
 */
#include "app/DebugOverlay.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/player/PlayerController.h"
#include "game/track/SectionManager.h"

// The order of the tests matters: an active car counts as driving whatever the other flags say,
// and playerControls decides only once the car is neither driving nor crashed.
RunState RunStateOf(const PlayerController& car) {
    if (car.playerActive) return RunState::Driving;
    if (car.gameEnd) return RunState::Crashed;
    return car.playerControls ? RunState::Ready : RunState::Resetting;
}

std::string_view RunStateName(RunState state) {
    switch (state) {
        case RunState::Ready:
            return "Ready";
        case RunState::Driving:
            return "Driving";
        case RunState::Crashed:
            return "Crashed";
        case RunState::Resetting:
            return "Resetting";
    }
    // Only a value outside the enum gets here.
    return "?";
}

void DebugOverlay::Update(const engine::Scene& scene) {
    if (!car_) car_ = scene.FindComponent<PlayerController>();
    if (!track_) track_ = scene.FindComponent<SectionManager>();
    const PlayerController* car = car_.Get();
    const RunState state = car ? RunStateOf(*car) : RunState::Ready;
    const float speed = car && car->rb ? glm::length(car->rb->Velocity()) : 0.0f;
    const SectionManager* track = track_.Get();
    const int difficulty = track ? track->currentDifficulty : 0;
    // Negative until SetGpuCounts is first called.
    if (drawCalls_ < 0) {
        Write("{}   {:.0f} m/s   difficulty {}", RunStateName(state), speed, difficulty);
    } else {
        Write("{}   {:.0f} m/s   difficulty {}   {} draw calls   {} state changes",
              RunStateName(state), speed, difficulty, drawCalls_, stateChanges_);
    }
}
