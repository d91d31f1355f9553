// Shapes: collider volumes in world space (oriented box, sphere) and their axis-aligned bounds.
//
// A collider is described in its object's local space (centre and size, or centre and radius)
// and placed with the object's world matrix, which may rotate, scale non-uniformly and mirror:
//
//   engine::WorldBox box = engine::MakeWorldBox(world, {0, 0.5f, 0}, {1, 1, 2});
//   engine::Aabb bounds = engine::AabbOf(box);   // what the sweep-and-prune sorts
//
// A world box always has unit, mutually perpendicular axes with axis[2] = cross(axis[0],
// axis[1]); mirroring and negative scale go into the axis signs, never into the extents.
#pragma once

#include <variant>

#include "engine/math/Math.h"

namespace engine {

// Oriented box: centre, three unit axes and the half size along each axis.
struct WorldBox {
    Vector3 center{0.0f};
    Vector3 axis[3]{kRight, kUp, kForward};
    Vector3 halfExtents{0.0f};
};

struct WorldSphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
};

using WorldShape = std::variant<WorldBox, WorldSphere>;

// Axis-aligned box given by its minimum and maximum corners; closed on all sides.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    friend bool operator==(const Aabb&, const Aabb&) = default;
};

// The box of local centre and size under `world`. Each local axis keeps its world length as a
// scale, and sizes count by absolute value, so a mirrored axis keeps its extent. If `world` shears
// (a rotated child under a non-uniformly scaled parent), the axes are made perpendicular and the
// box grows to enclose the sheared one, so it never misses a contact.
WorldBox MakeWorldBox(const Matrix4& world, Vector3 localCenter, Vector3 localSize);

// The sphere of local centre and radius under `world`; the radius scales by the largest
// absolute axis scale, so it encloses the ellipsoid a non-uniform scale makes of it.
WorldSphere MakeWorldSphere(const Matrix4& world, Vector3 localCenter, float radius);

Aabb AabbOf(const WorldBox& box);
Aabb AabbOf(const WorldSphere& sphere);
Aabb AabbOf(const WorldShape& shape);

}  // namespace engine
