// BoundsExtensions: grow a box to take in points. The box is taken by value and the enlarged
// copy returned; the caller's box changes only if it stores the result.
//
//   engine::Bounds box{{0, 0, 0}, {2, 2, 2}};
//   box = Thornquill::Extensions::BoundsExtensions::AddPoint(box, {3, 0, 0});   // x: -1..3
#pragma once

#include <concepts>
#include <ranges>

#include "engine/math/BoundsInt.h"
#include "engine/math/Math.h"

namespace Thornquill::Extensions {

class BoundsExtensions {
public:
    BoundsExtensions() = delete;

    // min becomes min(min, point), then max becomes max(max, point), componentwise.
    static engine::Bounds AddPoint(engine::Bounds bounds, engine::Vector3 point);
    static engine::BoundsInt AddPoint(engine::BoundsInt bounds, engine::Vector3Int point);

    // AddPoint for every point of the sequence, in order.
    template <std::ranges::input_range R>
    requires std::same_as<std::ranges::range_value_t<R>, engine::Vector3>
    static engine::Bounds AddPoints(engine::Bounds bounds, R&& points) {
        for (const engine::Vector3& p : points)
            bounds = AddPoint(bounds, p);
        return bounds;
    }
    template <std::ranges::input_range R>
    requires std::same_as<std::ranges::range_value_t<R>, engine::Vector3Int>
    static engine::BoundsInt AddPoints(engine::BoundsInt bounds, R&& points) {
        for (const engine::Vector3Int& p : points)
            bounds = AddPoint(bounds, p);
        return bounds;
    }
};

}  // namespace Thornquill::Extensions
