// CollectionExtensions: in-place shuffling of any indexable list with the engine's shared
// random generator, so a seeded run shuffles the same way every time.
//
//   std::vector<int> deck{1, 2, 3, 4};
//   Thornquill::Extensions::CollectionExtensions::Shuffle(deck);
#pragma once

#include <iterator>
#include <ranges>

#include "engine/platform/Random.h"

namespace Thornquill::Extensions {

class CollectionExtensions {
public:
    CollectionExtensions() = delete;

    // Fisher–Yates (Durstenfeld): for i from count − 1 down to 1, swap element i with a uniform
    // pick j in [0, i]. Lists of 0 or 1 elements are untouched and draw nothing.
    template <std::ranges::random_access_range List>
    requires std::ranges::sized_range<List>
    static void Shuffle(List&& collection) {
        const auto first = std::ranges::begin(collection);
        // begin + size rather than ranges::next: libc++ 14 has no ranges::next yet.
        using Difference = std::iter_difference_t<decltype(first)>;
        for (auto last = first + static_cast<Difference>(std::ranges::size(collection));
             last - first > 1;) {
            --last;
            const int j = engine::Random::Range(0, static_cast<int>(last - first) + 1);
            // iter_swap also swaps through proxy references such as std::vector<bool>'s.
            std::ranges::iter_swap(first + j, last);
            // An iterator counts down rather than an index: with an index, g++ 12 at -O3 cannot
            // see that a one-element list never enters the loop and warns of an out-of-bounds
            // swap.
        }
    }
};

}  // namespace Thornquill::Extensions
