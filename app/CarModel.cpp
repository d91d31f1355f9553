/*
 * Predicts the car's motion step by step from plain numbers, so a planner can look ahead without
 * moving the real car. Start adds an effect's changes to the speed and turn rate, Step moves the
 * car and takes back the changes that have ended, and Box gives the footprint for overlap tests.
 */
#include "app/CarModel.h"

#include <algorithm>
#include <cmath>

#include "game/player/Effect.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kCarHalfWidth = 0.8f;  // the car's trigger box
constexpr float kCarHalfLength = 1.6f;
// What the pilot's estimate of the car's physics pose may be off by (the last step's change of
// speed).
constexpr float kTrail = 0.05f;

float Radians(float degrees) {
    return degrees * 3.14159265f / 180.0f;
}

}  // namespace

CarModel CarModel::Resting(const PlayerController& car) {
    CarModel m;
    m.speed = car.maxSpeed;
    m.vz = car.maxSpeed;
    m.turnRate = car.turnSpeed;
    m.acceleration = car.acceleration;
    m.limit = static_cast<float>(car.maxTurnAngle);
    return m;
}

void CarModel::Start(const Effect& e, float now) {
    speed += e.maxSpeed;
    turnRate += e.turningSpeed;
    if (changeCount < static_cast<int>(changes.size()))
        changes[static_cast<size_t>(changeCount++)] = {now + e.duration, e.maxSpeed,
                                                       e.turningSpeed};
}

void CarModel::Step(int turn, float now) {
    const float h = Radians(heading);
    vx += std::sin(h) * acceleration;
    vz += std::cos(h) * acceleration;
    const float length = std::sqrt(vx * vx + vz * vz);
    // A motion of almost no length has no usable direction, and rescaling it would divide by zero.
    if (length > 1e-5f) {
        vx = vx / length * speed;
        vz = vz / length * speed;
    }
    // Turned after the velocity is set, so steering bends the path from the next step on.
    heading = std::clamp(heading + static_cast<float>(turn) * turnRate, -limit, limit);
    x += vx * kCarStep;
    z += vz * kCarStep;
    for (int i = 0; i < changeCount;) {
        Change& c = changes[static_cast<size_t>(i)];
        if (c.endsAt > now) {
            ++i;
            continue;
        }
        speed -= c.speed;
        turnRate -= c.turnRate;
        // The last change fills the freed slot, so i stays put to check it next.
        c = changes[static_cast<size_t>(--changeCount)];
    }
}

engine::Aabb CarModel::Box(float margin) const {
    const float h = Radians(heading);
    const float c = std::fabs(std::cos(h)), s = std::fabs(std::sin(h));
    // Heading 0 and margin 0 give 0.8 + 0.025 = 0.825; the margin widens only the sides.
    const float halfWidth = kCarHalfWidth * c + kCarHalfLength * s + margin + kTrail * 0.5f;
    const float halfLength = kCarHalfLength * c + kCarHalfWidth * s + kTrail;
    return {{x - halfWidth, 0.0f, z - halfLength}, {x + halfWidth, 1.1f, z + halfLength}};
}
