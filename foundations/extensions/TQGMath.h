// TQGMath: statistics over number sequences and closest-point geometry on lines, segments,
// rays and circles. Stateless.
//
//   float mean = Thornquill::TQGMath::Mean(std::vector<int>{1, 2});        // 1.5
//   auto modes = Thornquill::TQGMath::Mode(std::vector<int>{1, 2, 2, 3, 3});   // {2, 3}
//   engine::Vector3 p = Thornquill::TQGMath::ClosestPointOnLine(a, b, point);
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Thornquill {

// The element types the statistics accept: 32- and 64-bit signed integers, float and double.
template <class T>
concept StatisticsNumber = (std::signed_integral<T> && (sizeof(T) == 4 || sizeof(T) == 8)) ||
                           std::same_as<T, float> || std::same_as<T, double>;

class TQGMath {
public:
    TQGMath() = delete;

    // Hashes and compares with std::hash and ==, except that all NaNs are one value (under ==
    // each NaN would be a value of its own, never counted up). A custom comparer for Mode
    // provides the same two calls: comparer(value) -> size_t and comparer(a, b) -> bool.
    template <class T>
    struct DefaultComparer {
        size_t operator()(const T& value) const {
            if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(value)) return 0;
            }
            return std::hash<T>{}(value);
        }
        bool operator()(const T& a, const T& b) const {
            if constexpr (std::is_floating_point_v<T>) {
                if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
            }
            return a == b;
        }
    };

    // The sum in the element type, from 0, in sequence order; integer sums wrap on overflow.
    template <std::ranges::input_range R>
    requires StatisticsNumber<std::ranges::range_value_t<R>>
    static std::ranges::range_value_t<R> Sum(R&& list);

    // Sum ÷ count; 0 when empty. Double for double elements, float otherwise (the sum is
    // converted to float before dividing).
    template <std::ranges::sized_range R>
    requires std::ranges::input_range<R> && StatisticsNumber<std::ranges::range_value_t<R>>
    static auto Mean(R&& list);

    // Every value whose count equals the highest count, in order of first appearance; each
    // result is the first appearance of its value under the comparer.
    template <std::ranges::input_range R,
              class Comparer = DefaultComparer<std::ranges::range_value_t<R>>>
    static std::vector<std::ranges::range_value_t<R>> Mode(R&& list, const Comparer& comparer = {});

    static engine::Vector2 ClosestPointOnLineUnclamped(engine::Vector2 a, engine::Vector2 b,
                                                       engine::Vector2 point);
    static engine::Vector3 ClosestPointOnLineUnclamped(engine::Vector3 a, engine::Vector3 b,
                                                       engine::Vector3 point);
    // The closest point of the segment a..b.
    static engine::Vector2 ClosestPointOnLine(engine::Vector2 a, engine::Vector2 b,
                                              engine::Vector2 point);
    static engine::Vector3 ClosestPointOnLine(engine::Vector3 a, engine::Vector3 b,
                                              engine::Vector3 point);
    static engine::Vector2 ClosestPointOnRay(engine::Vector2 origin, engine::Vector2 direction,
                                             engine::Vector2 point);
    static engine::Vector3 ClosestPointOnRay(engine::Vector3 origin, engine::Vector3 direction,
                                             engine::Vector3 point);
    static engine::Vector3 ClosestPointOnRay(const engine::Ray& ray, engine::Vector3 point);

    // The 0, 1 or 2 points where two circles meet. Outer contact gives one point, inner contact
    // two equal points, identical circles none.
    static std::vector<engine::Vector2> GetCircleIntersectionPoints(engine::Vector2 center1,
                                                                    float radius1,
                                                                    engine::Vector2 center2,
                                                                    float radius2);

private:
    // Where the projection of point falls along a..b: 0 at a, 1 at b. 0 for a == b, where the
    // line is the single point a.
    static float GetClosestPointNormalizedDistance(engine::Vector3 a, engine::Vector3 b,
                                                   engine::Vector3 point);
};

template <std::ranges::input_range R>
requires StatisticsNumber<std::ranges::range_value_t<R>> std::ranges::range_value_t<R> TQGMath::Sum(
    R&& list) {
    using T = std::ranges::range_value_t<R>;
    if constexpr (std::is_integral_v<T>) {
        // Unsigned arithmetic wraps; signed overflow would be undefined.
        std::make_unsigned_t<T> sum = 0;
        for (const auto& x : list)
            sum += static_cast<std::make_unsigned_t<T>>(x);
        return static_cast<T>(sum);
    } else {
        T sum = 0;
        for (const auto& x : list)
            sum += x;
        return sum;
    }
}

template <std::ranges::sized_range R>
requires std::ranges::input_range<R> && StatisticsNumber<std::ranges::range_value_t<R>>
auto TQGMath::Mean(R&& list) {
    using T = std::ranges::range_value_t<R>;
    using Result = std::conditional_t<std::is_same_v<T, double>, double, float>;
    const auto count = std::ranges::size(list);
    if (count == 0) return Result{0};
    return static_cast<Result>(Sum(list)) / static_cast<Result>(count);
}

template <std::ranges::input_range R, class Comparer>
std::vector<std::ranges::range_value_t<R>> TQGMath::Mode(R&& list, const Comparer& comparer) {
    using T = std::ranges::range_value_t<R>;
    // Entries in first-appearance order; the map finds a value's entry under the comparer.
    std::vector<std::pair<T, int>> entries;
    std::unordered_map<T, size_t, Comparer, Comparer> index(0, comparer, comparer);
    int highest = 1;
    for (const auto& x : list) {
        const auto [it, added] = index.try_emplace(x, entries.size());
        if (added) {
            entries.emplace_back(x, 1);
        } else if (++entries[it->second].second > highest) {
            highest = entries[it->second].second;
        }
    }
    std::vector<T> modes;
    for (const auto& [value, count] : entries) {
        if (count == highest) modes.push_back(value);
    }
    return modes;
}

}  // namespace Thornquill
