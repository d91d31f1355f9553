// Vector3Extensions: length changes, distances and rotation of 3-vectors.
//
//   using Thornquill::Extensions::Vector3Extensions;
//   engine::Vector3 v = Vector3Extensions::Rotated(engine::kForward, 90, engine::kUp);  // (1, 0,
//   0) Vector3Extensions::Resize(v, 5);                                                    // (5,
//   0, 0)
#pragma once

#include "engine/math/Math.h"

namespace Thornquill::Extensions {

class Vector3Extensions {
public:
    Vector3Extensions() = delete;

    // The vector scaled to `length`; the zero vector if its magnitude is 0.00001 or less.
    static engine::Vector3 Resized(engine::Vector3 vector, float length);
    static void Resize(engine::Vector3& vector, float length) { vector = Resized(vector, length); }

    static float Distance(engine::Vector3 vector, engine::Vector3 other);
    static float SqrDistance(engine::Vector3 vector, engine::Vector3 other);

    // Rotated by `degrees` about `axis` (any length; a zero axis leaves the vector as it is).
    // Positive angles about kUp turn kForward towards kRight, as engine::Euler does.
    static engine::Vector3 Rotated(engine::Vector3 vector, float degrees, engine::Vector3 axis);
    static void Rotate(engine::Vector3& vector, float degrees, engine::Vector3 axis) {
        vector = Rotated(vector, degrees, axis);
    }
};

}  // namespace Thornquill::Extensions
