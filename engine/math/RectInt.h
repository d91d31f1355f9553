// RectInt: an axis-aligned rectangle on the integer grid, given by its minimum corner and size.
//
//   engine::RectInt r{2, 3, 4, 5};
//   engine::Vector2Int far = r.Max();   // (6, 8)
//   r.SetMinMax({0, 0}, far);           // now 6 x 8 from the origin
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    Vector2Int Min() const { return {x, y}; }
    Vector2Int Max() const { return {x + width, y + height}; }
    void SetMinMax(Vector2Int min, Vector2Int max) {
        x = min.x;
        y = min.y;
        width = max.x - min.x;
        height = max.y - min.y;
    }
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace engine
