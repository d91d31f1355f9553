// Overlap: exact intersection tests between world shapes (box, sphere) and between Aabbs.
//
//   if (engine::Overlaps(carBox, coinSphere)) { ... }
//   if (engine::Overlaps(engine::WorldShape{a}, engine::WorldShape{b})) { ... }
//
// Shapes are closed: touching counts as overlapping, so a contact begins as soon as the
// surfaces meet. Box against box uses the separating axis theorem on all 15 axes; its
// edge-edge axes are padded by kEdgeAxisEpsilon (relative to the boxes' extents) so that
// nearly parallel edges, whose cross product is only rounding noise, never separate falsely.
// Any NaN in a shape makes it overlap nothing.
#pragma once

#include "engine/physics/Shapes.h"

namespace engine {

inline constexpr float kEdgeAxisEpsilon = 1e-6f;

inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

bool Overlaps(const WorldBox& a, const WorldBox& b);
bool Overlaps(const WorldSphere& a, const WorldSphere& b);
bool Overlaps(const WorldSphere& sphere, const WorldBox& box);
inline bool Overlaps(const WorldBox& box, const WorldSphere& sphere) {
    return Overlaps(sphere, box);
}
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace engine
