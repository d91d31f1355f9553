// Vector2Extensions: length changes, distances and rotation of 2-vectors.
//
//   using Thornquill::Extensions::Vector2Extensions;
//   engine::Vector2 v = Vector2Extensions::Resized({3, 4}, 10);   // (6, 8)
//   Vector2Extensions::Rotate(v, 90);                             // counter-clockwise: (-8, 6)
#pragma once

#include "engine/math/Math.h"

namespace Thornquill::Extensions {

class Vector2Extensions {
public:
    Vector2Extensions() = delete;

    // The vector scaled to `length`; the zero vector if its magnitude is 0.00001 or less.
    static engine::Vector2 Resized(engine::Vector2 vector, float length);
    static void Resize(engine::Vector2& vector, float length) { vector = Resized(vector, length); }

    static float Distance(engine::Vector2 vector, engine::Vector2 other);
    static float SqrDistance(engine::Vector2 vector, engine::Vector2 other);

    // Counter-clockwise rotation by `degrees`.
    static engine::Vector2 Rotated(engine::Vector2 vector, float degrees);
    static void Rotate(engine::Vector2& vector, float degrees) {
        vector = Rotated(vector, degrees);
    }
};

}  // namespace Thornquill::Extensions
