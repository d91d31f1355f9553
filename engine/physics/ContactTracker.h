// ContactTracker: turns each step's set of overlapping pairs into the pairs that began.
//
//   engine::ContactTracker tracker;
//   for (auto [a, b] : tracker.Update(overlapping)) DeliverBeginContact(a, b);
//   tracker.Remove(id);   // a destroyed object: a later overlap with its id begins anew
//
// Ids are the callers' stable ids (never reused while tracked). A pair is unordered: (a, b)
// and (b, a) are one contact, kept as (lower, higher). Everything is kept in sorted vectors and
// compared by merging, so a step with no more pairs than an earlier one allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class ContactTracker {
public:
    using Id = uint64_t;
    using Pair = std::pair<Id, Id>;

    ContactTracker();

    // Takes this step's overlapping pairs (any order and orientation, repeats allowed) and
    // returns those that did not overlap in the previous step, as (lower, higher), ascending.
    // The result stays valid until the next Update.
    const std::vector<Pair>& Update(std::span<const Pair> overlapping);

    const std::vector<Pair>& Began() const { return began_; }
    // The pairs overlapping as of the last Update, less removed ids; (lower, higher), ascending.
    const std::vector<Pair>& Touching() const { return touching_; }
    bool IsTouching(Id a, Id b) const;

    // Forgets every pair with `id`. Began() of the last Update is left as it was.
    void Remove(Id id);
    void Clear();

private:
    std::vector<Pair> touching_;
    std::vector<Pair> next_;
    std::vector<Pair> began_;
};

}  // namespace engine
