// CarModel: the car as PlayerController drives it, one physics step at a time: the heading turns
// by the steering rate each step (up to the turn limit), the motion follows the heading through
// the acceleration at a constant speed, and an effect (oil, water) changes speed and steering
// rate for its duration. The pilot plans on it; the track catalogue's check drives it through
// every chain of sections.
//
//   CarModel m = CarModel::Resting(car);   // the car's tuning, heading straight on
//   m.Step(+1, t);                         // one step holding right
//   if (Overlap(m.Box(0.0f), wall)) ...
#pragma once

#include <array>

#include "engine/physics/Shapes.h"

class Effect;
class PlayerController;

constexpr float kCarStep = 0.02f;  // the physics step

struct CarModel {
    float x = 0, z = 0, vx = 0, vz = 0, heading = 0;
    float speed = 0, turnRate = 0, acceleration = 0, limit = 35;
    struct Change {
        float endsAt, speed, turnRate;
    };
    std::array<Change, 6> changes{};
    int changeCount = 0;

    // The car's tuning as it stands at the start of a run, going straight on at full speed.
    static CarModel Resting(const PlayerController& car);

    void Start(const Effect& e, float now);
    void Step(int turn, float now);
    // The car's trigger box turned with its heading, as an axis-aligned box.
    engine::Aabb Box(float margin) const;
};

inline bool Overlap(const engine::Aabb& a, const engine::Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.z <= b.max.z && a.max.z >= b.min.z;
}
