#include "engine/physics/Overlap.h"

#include <cmath>

namespace engine {

namespace {

// True when the projections of two shapes onto an axis, `distance` apart between centres and
// `reach` long in total, are disjoint. Written so that NaN reads as separated.
bool Separated(float distance, float reach) {
    return !(std::abs(distance) <= reach);
}

}  // namespace

bool Overlaps(const WorldBox& a, const WorldBox& b) {
    // Everything in a's frame: r[i][j] turns b's axis j into a's frame, t is b's centre there.
    float r[3][3];
    float absR[3][3];
    const Vector3 d = b.center - a.center;
    float t[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            absR[i][j] = std::abs(r[i][j]);
        }
        t[i] = glm::dot(d, a.axis[i]);
    }
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    // a's face normals.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (Separated(t[i], ea[i] + rb)) return false;
    }
    // b's face normals.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (Separated(tj, ra + eb[j])) return false;
    }
    // Edge-edge axes a.axis[i] x b.axis[j]. For parallel edges the axis is nearly zero and
    // both sides of the test are noise; the padding keeps the reach above that noise.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * (absR[i2][j] + kEdgeAxisEpsilon) +
                             ea[i2] * (absR[i1][j] + kEdgeAxisEpsilon);
            const float rb = eb[j1] * (absR[i][j2] + kEdgeAxisEpsilon) +
                             eb[j2] * (absR[i][j1] + kEdgeAxisEpsilon);
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (Separated(tij, ra + rb)) return false;
        }
    }
    return true;
}

bool Overlaps(const WorldSphere& a, const WorldSphere& b) {
    const Vector3 d = b.center - a.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

bool Overlaps(const WorldSphere& sphere, const WorldBox& box) {
    // Squared distance from the sphere's centre to the closest point of the box.
    const Vector3 d = sphere.center - box.center;
    float distanceSq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::abs(glm::dot(d, box.axis[i])) - box.halfExtents[i];
        if (!(outside <= 0.0f)) distanceSq += outside * outside;  // NaN carries through
    }
    return distanceSq <= sphere.radius * sphere.radius;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    return std::visit([](const auto& x, const auto& y) { return Overlaps(x, y); }, a, b);
}

}  // namespace engine
