// Ray: a half-line from an origin along a direction. The direction need not be unit length.
//
//   engine::Ray ray{{0, 1, 0}, engine::kForward};
//   engine::Vector3 p = ray.GetPoint(2.0f);   // (0, 1, 2)
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    friend bool operator==(const Ray&, const Ray&) = default;
};

}  // namespace engine
