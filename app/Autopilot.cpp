#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kMaxHeading = 20.0f;     // degrees the autopilot lets the car point away
constexpr float kHeadingPerUnit = 6.0f;  // degrees of heading per unit off the weave's line
constexpr float kDeadBand = 2.0f;        // degrees
}  // namespace

void Autopilot::Step(const engine::Scene& scene) {
    const double now = engine::Time::RealNow();
    if (now < startAfterSeconds) return;
    if (!car_) car_ = scene.FindComponent<PlayerController>();
    if (!car_) return;

    if (car_->playerActive) {
        hands_.tapping = false;
        Steer(*car_, now);
        return;
    }
    // Standing: let go of the steering, then tap D now and then.
    hands_.TapNowAndThen(now, tapEverySeconds);
}

void Autopilot::Steer(const PlayerController& car, double now) {
    const float phase = static_cast<float>(2.0 * std::numbers::pi * now / weavePeriod);
    const float lineX = weaveAmplitude * std::sin(phase);
    const float x = car.sceneObject().Position().x;
    const float wanted = std::clamp((lineX - x) * kHeadingPerUnit, -kMaxHeading, kMaxHeading);
    const float heading = car.currentAngle;
    hands_.Hold(engine::Key::D, heading < wanted - kDeadBand);
    hands_.Hold(engine::Key::A, heading > wanted + kDeadBand);
}
