// DriveStep: one physics step of the car's driving: the motion follows the heading through the
// acceleration at exactly the speed in force, and the heading turns by the steering rate (up to
// the turn limit). The player's car and the ghost that replays it run this same code, so a
// replay of the same inputs gives the same bits.
//
//   DriveStep(car, *rb, currentAngle, maxTurnAngle, {turn, acceleration, maxSpeed, turnSpeed});
#pragma once

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

struct DriveInput {
    float turn = 0;  // -1 left .. +1 right
    float acceleration = 0;
    float maxSpeed = 0;
    float turnSpeed = 0;
    bool operator==(const DriveInput&) const = default;
};

void DriveStep(engine::SceneObject& car, engine::RigidBody& rb, float& currentAngle,
               int32_t maxTurnAngle, const DriveInput& in);
