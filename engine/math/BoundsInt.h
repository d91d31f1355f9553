// BoundsInt: an axis-aligned box on the integer grid, given by its minimum corner and size.
//
//   engine::BoundsInt box{{0, 0, 0}, {2, 2, 2}};
//   engine::Vector3Int far = box.Max();           // (2, 2, 2)
//   box.SetMinMax({-1, 0, 0}, far);               // now 3 wide
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct BoundsInt {
    Vector3Int position{0};  // the minimum corner
    Vector3Int size{0};

    Vector3Int Min() const { return position; }
    Vector3Int Max() const { return position + size; }
    void SetMinMax(Vector3Int min, Vector3Int max) {
        position = min;
        size = max - min;
    }
    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

}  // namespace engine
