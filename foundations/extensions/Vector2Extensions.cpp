/*
 * Computes lengths, distances and rotations on vectors taken by value; the in-place Resize and
 * Rotate store what Resized and Rotated return.
 */
#include "foundations/extensions/Vector2Extensions.h"

#include <cmath>

namespace Thornquill::Extensions {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kMinMagnitude = 0.00001f;
}  // namespace

engine::Vector2 Vector2Extensions::Resized(engine::Vector2 vector, float length) {
    const float magnitude = glm::length(vector);
    // Dividing first gives a unit vector, so a negative length reverses the direction.
    if (magnitude > kMinMagnitude) return vector / magnitude * length;
    return engine::Vector2{0.0f};
}

float Vector2Extensions::Distance(engine::Vector2 vector, engine::Vector2 other) {
    return glm::length(vector - other);
}

float Vector2Extensions::SqrDistance(engine::Vector2 vector, engine::Vector2 other) {
    // No square root is taken, so limits must be squared too: (3, 4) against the origin gives 25.
    const engine::Vector2 d = vector - other;
    return glm::dot(d, d);
}

engine::Vector2 Vector2Extensions::Rotated(engine::Vector2 vector, float degrees) {
    const float radians = degrees * kDegToRad;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

}  // namespace Thornquill::Extensions
