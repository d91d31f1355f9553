#include "engine/physics/SweepAndPrune.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/physics/Overlap.h"

namespace engine {

// Room for a busy track from the start, so the first runs' steps do not grow the lists.
SweepAndPrune::SweepAndPrune() {
    constexpr size_t kBoxes = 512, kPairs = 1024;
    order_.reserve(kBoxes);
    slot_.reserve(kBoxes);
    reach_.reserve(kBoxes);
    last_.reserve(kBoxes);
    changed_.reserve(kBoxes);
    isChanged_.reserve(kBoxes);
    for (auto* list : {&pairs_, &found_, &kept_})
        list->reserve(kPairs);
}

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

bool SameBits(const Aabb& a, const Aabb& b) {
    return std::memcmp(&a, &b, sizeof(Aabb)) == 0;
}

SweepAndPrune::IndexPair Ordered(uint32_t a, uint32_t b) {
    return {std::min(a, b), std::max(a, b)};
}

// Past this share of changed boxes, sweeping them all costs less than looking each one up.
constexpr size_t kChangedShare = 4;

}  // namespace

void SweepAndPrune::Resize(uint32_t count) {
    // Room for twice as many boxes as ever before, so a collider joining now and then does not
    // reallocate every list each time.
    if (count > last_.capacity()) {
        const size_t room = 2 * static_cast<size_t>(count);
        order_.reserve(room);
        slot_.reserve(room);
        reach_.reserve(room);
        last_.reserve(room);
        changed_.reserve(room);
        isChanged_.reserve(room);
    }
    std::erase_if(order_, [count](const Entry& e) { return e.index >= count; });
    for (auto index = static_cast<uint32_t>(order_.size()); index < count; ++index) {
        order_.push_back({0.0f, index});
    }
    slot_.resize(count);
    reach_.resize(count);
    isChanged_.assign(count, 0);
}

bool SweepAndPrune::Update(std::span<const Aabb> boxes) {
    const auto count = static_cast<uint32_t>(boxes.size());
    if (order_.size() != count) {
        Resize(count);
        SweepAll(boxes, true);
        return true;
    }
    // A scene at rest changes no box: one comparison of the whole list tells (none, when there
    // are no boxes: the lists may then have no storage to point at).
    if (count == 0 || std::memcmp(boxes.data(), last_.data(), count * sizeof(Aabb)) == 0) {
        return false;
    }
    changed_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        if (!SameBits(boxes[i], last_[i])) changed_.push_back(i);
    }
    SweepChangedOrAll(boxes);
    return true;
}

bool SweepAndPrune::Update(std::span<const Aabb> boxes, std::span<const uint32_t> mayHaveChanged) {
    if (order_.size() != boxes.size()) return Update(boxes);
    changed_.clear();
    for (const uint32_t i : mayHaveChanged) {
        if (!SameBits(boxes[i], last_[i])) changed_.push_back(i);
    }
    if (changed_.empty()) return false;
    std::sort(changed_.begin(), changed_.end());
    SweepChangedOrAll(boxes);
    return true;
}

void SweepAndPrune::SweepChangedOrAll(std::span<const Aabb> boxes) {
    if (changed_.size() * kChangedShare > boxes.size()) {
        SweepAll(boxes, false);
    } else {
        SweepChanged(boxes);
    }
}

void SweepAndPrune::SweepAll(std::span<const Aabb> boxes, bool resized) {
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
    for (size_t k = 0; k < order_.size(); ++k)
        slot_[order_[k].index] = static_cast<uint32_t>(k);
    NoteReach(0, order_.size(), boxes);
    last_.assign(boxes.begin(), boxes.end());

    // Every box whose lowest z lies within [min z, max z] of an earlier one is a candidate; the
    // full Aabb test then decides, which also keeps malformed boxes exact.
    pairs_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t a = order_[i].index;
        const Aabb& boxA = boxes[a];
        for (size_t j = i + 1; j < order_.size(); ++j) {
            if (!(order_[j].minZ <= boxA.max.z)) break;
            const uint32_t b = order_[j].index;
            if (Overlaps(boxA, boxes[b])) pairs_.push_back(Ordered(a, b));
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
}

void SweepAndPrune::Reorder(size_t at) {
    const Entry moving = order_[at];
    const auto before = [&moving](const Entry& e) {
        return Before(moving.minZ, moving.index, e.minZ, e.index);
    };
    const auto after = [&moving](const Entry& e) {
        return Before(e.minZ, e.index, moving.minZ, moving.index);
    };
    size_t k = at;
    for (; k > 0 && before(order_[k - 1]); --k) {
        order_[k] = order_[k - 1];
        slot_[order_[k].index] = static_cast<uint32_t>(k);
    }
    for (; k + 1 < order_.size() && after(order_[k + 1]); ++k) {
        order_[k] = order_[k + 1];
        slot_[order_[k].index] = static_cast<uint32_t>(k);
    }
    order_[k] = moving;
    slot_[moving.index] = static_cast<uint32_t>(k);
}

void SweepAndPrune::NoteReach(size_t from, size_t past, std::span<const Aabb> boxes) {
    // NaN is passed over: a box holding one pairs with none, so it needs no reach.
    float highest = from > 0 ? reach_[from - 1] : -std::numeric_limits<float>::infinity();
    for (size_t k = from; k < order_.size(); ++k) {
        const float z = boxes[order_[k].index].max.z;
        if (z > highest) highest = z;
        // From `past` on the entries and their boxes are as before, so once a reach is as it
        // was, every later one is too (reaches are only compared, so -0 and +0 are one).
        if (k >= past && reach_[k] == highest) return;
        reach_[k] = highest;
    }
}

void SweepAndPrune::SweepChanged(std::span<const Aabb> boxes) {
    // Each changed box moves to its place in turn, so the rest stay in order around it.
    size_t lowest = order_.size(), highest = 0;
    for (const uint32_t i : changed_) {
        isChanged_[i] = 1;
        last_[i] = boxes[i];
        const size_t at = slot_[i];
        order_[at].minZ = SortKey(boxes[i]);
        Reorder(at);
        lowest = std::min({lowest, at, size_t{slot_[i]}});
        highest = std::max({highest, at, size_t{slot_[i]}});
    }
    NoteReach(lowest, highest + 1, boxes);

    std::erase_if(pairs_, [this](const IndexPair& p) {
        return isChanged_[p.first] != 0 || isChanged_[p.second] != 0;
    });
    found_.clear();
    for (const uint32_t i : changed_) {
        const Aabb& box = boxes[i];
        const size_t at = slot_[i];
        for (size_t j = at + 1; j < order_.size(); ++j) {
            if (!(order_[j].minZ <= box.max.z)) break;
            const uint32_t other = order_[j].index;
            if (Overlaps(box, boxes[other])) found_.push_back(Ordered(i, other));
        }
        // Earlier changed boxes found their pairs with this one going forward.
        for (size_t j = at; j > 0 && reach_[j - 1] >= box.min.z; --j) {
            const uint32_t other = order_[j - 1].index;
            if (isChanged_[other] == 0 && Overlaps(boxes[other], box)) {
                found_.push_back(Ordered(i, other));
            }
        }
    }
    for (const uint32_t i : changed_)
        isChanged_[i] = 0;
    if (found_.empty()) return;
    std::sort(found_.begin(), found_.end());
    kept_.clear();
    std::merge(pairs_.begin(), pairs_.end(), found_.begin(), found_.end(),
               std::back_inserter(kept_));
    pairs_.swap(kept_);
}

}  // namespace engine
