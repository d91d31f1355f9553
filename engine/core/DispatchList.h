// DispatchList: the components that receive one per-frame hook, in the order they joined.
// Leaving leaves a hole: holes are closed after a pass, or between passes once they are half
// the list, so removing k members costs O(k) amortised whatever the list's length; joining
// during a pass takes effect from the next pass. Each component keeps its position.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DispatchList {
public:
    explicit DispatchList(int slot) : slot_(slot) {}

    bool Contains(const Component& c) const { return c.slots_[slot_] >= 0; }
    bool Empty() const { return items_.size() == static_cast<size_t>(holes_); }

    void Add(Component& c) {
        if (Contains(c)) return;
        c.slots_[slot_] = static_cast<int>(items_.size());
        items_.push_back(&c);
    }
    void Remove(Component& c) {
        const int s = c.slots_[slot_];
        if (s < 0) return;
        items_[static_cast<size_t>(s)] = nullptr;
        c.slots_[slot_] = -1;
        ++holes_;
        if (passes_ == 0 && 2 * static_cast<size_t>(holes_) >= items_.size()) Compact();
    }

    // Calls f for every member present when the pass began and still present.
    template <class F>
    void ForEach(F&& f) {
        ++passes_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = items_[i]) f(*c);
        }
        if (--passes_ == 0 && holes_ > 0) Compact();
    }

private:
    void Compact() {
        size_t kept = 0;
        for (Component* c : items_) {
            if (!c) continue;
            c->slots_[slot_] = static_cast<int>(kept);
            items_[kept++] = c;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<Component*> items_;  // members leave before they are freed
    int slot_;
    int holes_ = 0;
    int passes_ = 0;
};

}  // namespace engine
