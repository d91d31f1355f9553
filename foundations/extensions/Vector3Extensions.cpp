/*
 * Computes lengths, distances and rotations on vectors taken by value; the in-place Resize and
 * Rotate store what Resized and Rotated return.
 */
#include "foundations/extensions/Vector3Extensions.h"

namespace Thornquill::Extensions {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kMinMagnitude = 0.00001f;
}  // namespace

engine::Vector3 Vector3Extensions::Resized(engine::Vector3 vector, float length) {
    const float magnitude = glm::length(vector);
    // The limit keeps a near-zero magnitude out of the division, where the direction would be
    // mostly rounding error.
    if (magnitude > kMinMagnitude) return vector / magnitude * length;
    return engine::Vector3{0.0f};
}

float Vector3Extensions::Distance(engine::Vector3 vector, engine::Vector3 other) {
    return glm::length(vector - other);
}

float Vector3Extensions::SqrDistance(engine::Vector3 vector, engine::Vector3 other) {
    const engine::Vector3 d = vector - other;
    return glm::dot(d, d);
}

engine::Vector3 Vector3Extensions::Rotated(engine::Vector3 vector, float degrees,
                                           engine::Vector3 axis) {
    // The test on this length is negated so that a NaN length also returns the vector unchanged.
    const float axisLength = glm::length(axis);
    // A zero axis has no direction; normalizing it would turn the vector into NaN.
    if (!(axisLength > kMinMagnitude)) return vector;
    // angleAxis takes radians and a unit axis, hence both conversions.
    return glm::angleAxis(degrees * kDegToRad, axis / axisLength) * vector;
}

}  // namespace Thornquill::Extensions
