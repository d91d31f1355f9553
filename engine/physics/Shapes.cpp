#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Below this length an axis has collapsed (zero scale or zero size) and gives no direction.
constexpr float kMinAxisLength = 1e-12f;

bool TryNormalize(Vector3 v, Vector3& out) {
    const float length = glm::length(v);
    if (!(length > kMinAxisLength)) return false;
    out = v / length;
    return true;
}

// Any unit vector perpendicular to the unit vector `a`.
Vector3 AnyPerpendicular(Vector3 a) {
    const Vector3 other = std::abs(a.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(a, other));
}

Vector3 Column(const Matrix4& m, int i) {
    return Vector3(m[i]);
}

}  // namespace

WorldBox MakeWorldBox(const Matrix4& world, Vector3 localCenter, Vector3 localSize) {
    const Vector3 c[3] = {Column(world, 0), Column(world, 1), Column(world, 2)};

    // The common case, a rotation with a scale per axis (mirrored or not): the columns are
    // already perpendicular, so each gives its axis and its extent directly.
    const float l0 = glm::dot(c[0], c[0]), l1 = glm::dot(c[1], c[1]), l2 = glm::dot(c[2], c[2]);
    constexpr float kPerpendicular = 1e-10f;  // squared cosine between two columns
    const float d01 = glm::dot(c[0], c[1]), d02 = glm::dot(c[0], c[2]), d12 = glm::dot(c[1], c[2]);
    if (l0 > kMinAxisLength && l1 > kMinAxisLength && l2 > kMinAxisLength &&
        d01 * d01 <= kPerpendicular * l0 * l1 && d02 * d02 <= kPerpendicular * l0 * l2 &&
        d12 * d12 <= kPerpendicular * l1 * l2) {
        const Vector3 length(std::sqrt(l0), std::sqrt(l1), std::sqrt(l2));
        WorldBox box;
        box.center = Vector3(world * Vector4(localCenter, 1.0f));
        const float det = glm::dot(glm::cross(c[0], c[1]), c[2]);
        box.axis[0] = c[0] / (det < 0.0f ? -length.x : length.x);
        box.axis[1] = c[1] / length.y;
        box.axis[2] = glm::cross(box.axis[0], box.axis[1]);
        box.halfExtents = glm::abs(localSize) * 0.5f * length;
        return box;
    }

    // A mirroring matrix turns the frame's handedness; flipping the first axis turns it back.
    // The box is symmetric about its centre, so flipping an axis leaves the volume unchanged.
    const float det = glm::dot(glm::cross(c[0], c[1]), c[2]);
    const float sign = det < 0.0f ? -1.0f : 1.0f;

    // Gram-Schmidt over the columns that still have a direction; collapsed ones (zero scale)
    // are filled in afterwards, so even a flat box gets a full right-handed frame.
    Vector3 axis[3];
    bool valid[3];
    for (int i = 0; i < 3; ++i) {
        Vector3 v = i == 0 ? c[0] * sign : c[i];
        for (int k = 0; k < i; ++k) {
            if (valid[k]) v -= glm::dot(v, axis[k]) * axis[k];
        }
        valid[i] = TryNormalize(v, axis[i]);
    }
    const int count = valid[0] + valid[1] + valid[2];
    if (count == 3) {
        axis[2] = glm::cross(axis[0], axis[1]);
    } else if (count == 2) {
        const int k = !valid[0] ? 0 : !valid[1] ? 1 : 2;
        axis[k] = glm::cross(axis[(k + 1) % 3], axis[(k + 2) % 3]);
    } else if (count == 1) {
        const int k = valid[0] ? 0 : valid[1] ? 1 : 2;
        axis[(k + 1) % 3] = AnyPerpendicular(axis[k]);
        axis[(k + 2) % 3] = glm::cross(axis[k], axis[(k + 1) % 3]);
    } else {
        axis[0] = kRight;
        axis[1] = kUp;
        axis[2] = kForward;
    }

    WorldBox box;
    box.center = Vector3(world * Vector4(localCenter, 1.0f));
    for (int i = 0; i < 3; ++i)
        box.axis[i] = axis[i];
    // Project every scaled half axis onto the new frame: exact when the columns are
    // perpendicular, and the enclosing box when the matrix shears.
    const Vector3 half = glm::abs(localSize) * 0.5f;
    for (int j = 0; j < 3; ++j) {
        float extent = 0.0f;
        for (int i = 0; i < 3; ++i)
            extent += std::abs(glm::dot(c[i], box.axis[j])) * half[i];
        box.halfExtents[j] = extent;
    }
    return box;
}

WorldSphere MakeWorldSphere(const Matrix4& world, Vector3 localCenter, float radius) {
    const float scale = std::max({glm::length(Column(world, 0)), glm::length(Column(world, 1)),
                                  glm::length(Column(world, 2))});
    return {Vector3(world * Vector4(localCenter, 1.0f)), std::abs(radius) * scale};
}

Aabb AabbOf(const WorldBox& box) {
    const Vector3 extent = glm::abs(box.axis[0]) * box.halfExtents.x +
                           glm::abs(box.axis[1]) * box.halfExtents.y +
                           glm::abs(box.axis[2]) * box.halfExtents.z;
    return {box.center - extent, box.center + extent};
}

Aabb AabbOf(const WorldSphere& sphere) {
    const Vector3 extent(sphere.radius);
    return {sphere.center - extent, sphere.center + extent};
}

Aabb AabbOf(const WorldShape& shape) {
    return std::visit([](const auto& s) { return AabbOf(s); }, shape);
}

}  // namespace engine
