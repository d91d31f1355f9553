#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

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
        if (!next_.empty() && !(next_.back() < ordered)) ascending = false;
        next_.push_back(ordered);
    }
    if (!ascending) {
        std::sort(next_.begin(), next_.end());
        next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    }

    began_.clear();
    std::set_difference(next_.begin(), next_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(began_));
    touching_.swap(next_);
    return began_;
}

bool ContactTracker::IsTouching(Id a, Id b) const {
    // Written out: the pair's three-way comparison costs more than these two.
    const Pair p = Ordered({a, b});
    const auto it =
        std::lower_bound(touching_.begin(), touching_.end(), p, [](const Pair& x, const Pair& y) {
            return x.first < y.first || (x.first == y.first && x.second < y.second);
        });
    return it != touching_.end() && *it == p;
}

void ContactTracker::Remove(Id id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

void ContactTracker::Clear() {
    touching_.clear();
    next_.clear();
    began_.clear();
}

}  // namespace engine
