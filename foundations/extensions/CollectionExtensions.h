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
        const int count = static_cast<int>(std::ranges::size(collection));
        for (int i = count - 1; i >= 1; --i) {
            const int j = engine::Random::Range(0, i + 1);
            // iter_swap also swaps through proxy references such as std::vector<bool>'s.
            std::ranges::iter_swap(first + j, first + i);
        }
    }
};

}  // namespace Thornquill::Extensions
