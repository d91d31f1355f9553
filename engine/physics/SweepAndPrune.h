// SweepAndPrune: the broad phase. Finds every pair of Aabbs that overlap on all three axes by
// sweeping them in order of their lowest z (the track runs along +z, so z spreads them best).
//
//   engine::SweepAndPrune sweep;
//   sweep.Update(bounds);                     // each physics step; bounds[i] is collider i's
//   for (auto [a, b] : sweep.Pairs()) ...     // a < b, ascending; then run the exact tests
//
// Most boxes of a step are as they were in the last (walls, obstacles, a coin's turning box), so
// the sweep keeps the last step's boxes: while the count stays, the pairs between two boxes that
// are bitwise unchanged are kept, and only the changed boxes are moved into the persisted z order
// and looked up there (forward while the lowest z lies within the box, backward while a running
// maximum of the highest z still reaches it). When many boxes changed, or the count changed, it
// sorts and sweeps them all. Buffers are reused, so a step with no more colliders and no more
// pairs than an earlier one allocates nothing. The pairs equal those of testing every pair with
// Overlaps(Aabb, Aabb): touching boxes pair, and a box holding a NaN pairs with none.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

class SweepAndPrune {
public:
    SweepAndPrune();
    using IndexPair = std::pair<uint32_t, uint32_t>;

    // Replaces the pairs with those of `boxes`; box i has id i. The count may change between
    // calls (new ids join at the end of the order, ids past the end leave it). False when every
    // box is bitwise as in the last call, so the pairs are too.
    bool Update(std::span<const Aabb> boxes);
    // The same, for a caller that knows which boxes may have changed since the last call: the
    // others are not compared (each index listed once). With another count than the last
    // call's, all are.
    bool Update(std::span<const Aabb> boxes, std::span<const uint32_t> mayHaveChanged);

    // The overlapping pairs of the last Update, each (lower id, higher id), in ascending order.
    const std::vector<IndexPair>& Pairs() const { return pairs_; }

private:
    struct Entry {
        float minZ;
        uint32_t index;
    };

    void Resize(uint32_t count);
    // Sweeps changed_ (found in index order) into the pairs.
    void SweepChangedOrAll(std::span<const Aabb> boxes);
    void SweepAll(std::span<const Aabb> boxes, bool resized);
    void SweepChanged(std::span<const Aabb> boxes);
    // Moves the entry at `at`, whose key just changed, to its place in the order.
    void Reorder(size_t at);
    // Finds reach_ again from `from` on; the entries from `past` on are as they were.
    void NoteReach(size_t from, size_t past, std::span<const Aabb> boxes);

    std::vector<Entry> order_;       // by lowest z, ties by index
    std::vector<uint32_t> slot_;     // box index -> its place in order_
    std::vector<float> reach_;       // reach_[k]: the highest max z of order_[0..k]
    std::vector<Aabb> last_;         // the boxes of the last Update
    std::vector<uint32_t> changed_;  // this Update's changed boxes
    std::vector<uint8_t> isChanged_;
    std::vector<IndexPair> pairs_;
    std::vector<IndexPair> found_;  // scratch: the changed boxes' pairs
    std::vector<IndexPair> kept_;   // scratch: the pairs kept, before the merge
};

}  // namespace engine
