/*
 * Converts between Euler angles and quaternions and wraps angles; both conversions rely on the
 * same rotation order, so they must change together.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace engine {

Quaternion Euler(Vector3 degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, kRight);
    const Quaternion qy = glm::angleAxis(r.y, kUp);
    const Quaternion qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine just past 1, where asin would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch near 90 degrees up or down, yaw and roll turn about the same axis, so yaw
        // takes the whole turn and roll is set to 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float SignedAngle(float degrees) {
    float d = Wrap360(degrees);
    // 270 becomes -90, while 180 stays 180.
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace engine
