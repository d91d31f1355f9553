#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Overlap.h"

namespace engine {

namespace {

// Ties break on the index so the order, and with it the sweep, is fully determined.
bool Before(float minZ, uint32_t index, float otherMinZ, uint32_t otherIndex) {
    return minZ < otherMinZ || (minZ == otherMinZ && index < otherIndex);
}

// A NaN key would stop the sort from ordering its neighbours; at +inf it sorts last, and such a
// box overlaps nothing anyway.
float SortKey(const Aabb& box) {
    return std::isnan(box.min.z) ? std::numeric_limits<float>::infinity() : box.min.z;
}

}  // namespace

void SweepAndPrune::Resize(uint32_t count) {
    std::erase_if(order_, [count](const Entry& e) { return e.index >= count; });
    for (auto index = static_cast<uint32_t>(order_.size()); index < count; ++index) {
        order_.push_back({0.0f, index});
    }
}

void SweepAndPrune::Update(std::span<const Aabb> boxes) {
    const auto count = static_cast<uint32_t>(boxes.size());
    const bool resized = order_.size() != count;
    if (resized) Resize(count);

    for (Entry& e : order_)
        e.minZ = SortKey(boxes[e.index]);
    const auto before = [](const Entry& a, const Entry& b) {
        return Before(a.minZ, a.index, b.minZ, b.index);
    };
    if (resized) {
        // New entries sit unsorted at the end; a full sort beats insertion sort there.
        std::sort(order_.begin(), order_.end(), before);
    } else {
        for (size_t i = 1; i < order_.size(); ++i) {
            const Entry moving = order_[i];
            size_t j = i;
            for (; j > 0 && before(moving, order_[j - 1]); --j)
                order_[j] = order_[j - 1];
            order_[j] = moving;
        }
    }

    // Every box whose lowest z lies within [min z, max z] of an earlier one is a candidate; the
    // full Aabb test then decides, which also keeps malformed boxes exact.
    pairs_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t a = order_[i].index;
        const Aabb& boxA = boxes[a];
        for (size_t j = i + 1; j < order_.size(); ++j) {
            if (!(order_[j].minZ <= boxA.max.z)) break;
            const uint32_t b = order_[j].index;
            if (Overlaps(boxA, boxes[b])) pairs_.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
}

}  // namespace engine
