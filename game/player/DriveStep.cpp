/*
 * Pushes the velocity along the heading, rescales it to the speed in force and only then turns the
 * car, so steering bends the motion from the next step on.
 */
#include "game/player/DriveStep.h"

#include <algorithm>

#include <glm/geometric.hpp>

void DriveStep(engine::SceneObject& car, engine::RigidBody& rb, float& currentAngle,
               int32_t maxTurnAngle, const DriveInput& in) {
    rb.SetVelocity(rb.Velocity() + car.Forward() * in.acceleration);
    const engine::Vector3 v = rb.Velocity();
    const float length = glm::length(v);
    // Always exactly maxSpeed: acceleration only decides how fast the motion follows the
    // heading.
    rb.SetVelocity(length > 0.00001f ? v / length * in.maxSpeed : engine::Vector3(0.0f));

    const float limit = static_cast<float>(maxTurnAngle);
    // With a limit of 45, 44 + 1 * 3 gives 45, not 47.
    currentAngle = std::clamp(currentAngle + in.turn * in.turnSpeed, -limit, limit);
    const engine::Vector3 euler = car.LocalEulerAngles();
    car.SetLocalEulerAngles({euler.x, currentAngle, euler.z});
}
