// SweepAndPrune: the broad phase. Finds every pair of Aabbs that overlap on all three axes by
// sweeping them in order of their lowest z (the track runs along +z, so z spreads them best).
//
//   engine::SweepAndPrune sweep;
//   sweep.Update(bounds);                     // each physics step; bounds[i] is collider i's
//   for (auto [a, b] : sweep.Pairs()) ...     // a < b, ascending; then run the exact tests
//
// The sort order persists between steps and is repaired by insertion sort, which is close to
// linear when colliders move little. Buffers are reused, so a step with no more colliders and
// no more pairs than an earlier one allocates nothing. The pairs equal those of testing every
// pair with Overlaps(Aabb, Aabb): touching boxes pair, and a box holding a NaN pairs with none.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

class SweepAndPrune {
public:
    using IndexPair = std::pair<uint32_t, uint32_t>;

    // Replaces the pairs with those of `boxes`; box i has id i. The count may change between
    // calls (new ids join at the end of the order, ids past the end leave it).
    void Update(std::span<const Aabb> boxes);

    // The overlapping pairs of the last Update, each (lower id, higher id), in ascending order.
    const std::vector<IndexPair>& Pairs() const { return pairs_; }

private:
    struct Entry {
        float minZ;
        uint32_t index;
    };

    void Resize(uint32_t count);

    std::vector<Entry> order_;
    std::vector<IndexPair> pairs_;
};

}  // namespace engine
