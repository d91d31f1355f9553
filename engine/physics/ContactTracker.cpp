#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

// Room for a busy track's contacts from the start, so no step grows the lists.
ContactTracker::ContactTracker() {
    constexpr size_t kPairs = 1024;
    for (auto* list : {&touching_, &next_, &began_})
        list->reserve(kPairs);
}

namespace {

ContactTracker::Pair Ordered(ContactTracker::Pair p) {
    return p.first <= p.second ? p : ContactTracker::Pair{p.second, p.first};
}

}  // namespace

const std::vector<ContactTracker::Pair>& ContactTracker::Update(std::span<const Pair> overlapping) {
    next_.clear();
    bool ascending = true;  // as a caller that sorted them gives them: then no sort is needed
    for (const Pair& p : overlapping) {
        const Pair ordered = Ordered(p);
        // Strict order, so a repeated pair also clears the flag and reaches the unique below.
        if (!next_.empty() && !(next_.back() < ordered)) ascending = false;
        next_.push_back(ordered);
    }
    if (!ascending) {
        std::sort(next_.begin(), next_.end());
        next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    }

    began_.clear();
    // Both inputs must be sorted and free of repeats: {(1,2), (1,3)} after {(1,2)} leaves (1,3).
    std::set_difference(next_.begin(), next_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(began_));
    // Comes after the difference, which needs the old pairs; next_ inherits their buffer.
    touching_.swap(next_);
    return began_;
}

bool ContactTracker::IsTouching(Id a, Id b) const {
    const Pair p = Ordered({a, b});
    // A step touches a handful of pairs: a scan beats the search there.
    constexpr size_t kScanned = 16;
    if (touching_.size() <= kScanned) {
        for (const Pair& t : touching_) {
            if (t == p) return true;
        }
        return false;
    }
    return std::binary_search(touching_.begin(), touching_.end(), p);
}

void ContactTracker::Remove(Id id) {
    // Erasing keeps the rest sorted, as the search and the next difference require.
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void ContactTracker::Clear() {
    touching_.clear();
    next_.clear();
    began_.clear();
}

}  // namespace engine
