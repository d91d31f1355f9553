// RectExtensions: grow a rectangle to take in points. The rectangle is taken by value and the
// enlarged copy returned; the caller's rectangle changes only if it stores the result.
//
//   engine::Rect r{0, 0, 1, 1};
//   r = Thornquill::Extensions::RectExtensions::AddPoint(r, {2, -1});   // x 0..2, y -1..1
#pragma once

#include <concepts>
#include <ranges>

#include "engine/math/Math.h"
#include "engine/math/RectInt.h"

namespace Thornquill::Extensions {

class RectExtensions {
public:
    RectExtensions() = delete;

    // min becomes min(min, point), then max becomes max(max, point), componentwise.
    static engine::Rect AddPoint(engine::Rect rect, engine::Vector2 point);
    static engine::RectInt AddPoint(engine::RectInt rect, engine::Vector2Int point);

    // AddPoint for every point of the sequence, in order.
    template <std::ranges::input_range R>
    requires std::same_as<std::ranges::range_value_t<R>, engine::Vector2>
    static engine::Rect AddPoints(engine::Rect rect, R&& points) {
        for (const engine::Vector2& p : points)
            rect = AddPoint(rect, p);
        return rect;
    }
    template <std::ranges::input_range R>
    requires std::same_as<std::ranges::range_value_t<R>, engine::Vector2Int>
    static engine::RectInt AddPoints(engine::RectInt rect, R&& points) {
        for (const engine::Vector2Int& p : points)
            rect = AddPoint(rect, p);
        return rect;
    }
};

}  // namespace Thornquill::Extensions
