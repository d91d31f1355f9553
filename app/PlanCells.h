// PlanCells: which cell of the plan space already has a plan in the beam, and at which index.
// An open-addressed table kept between plans (a stamp per slot clears it in one step), so a
// re-plan finds its cells without a node allocation per plan as a std::unordered_map makes.
//
//   cells.Clear(next.size());
//   auto [index, fresh] = cells.TryEmplace(key, beam.size());
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class PlanCells {
public:
    // Empties the table, with room for `count` keys at most half full.
    void Clear(size_t count) {
        size_t capacity = 64;
        while (capacity < 2 * count)
            capacity *= 2;
        if (slots_.size() < capacity) {
            slots_.assign(capacity, {});
            stamp_ = 0;
        }
        mask_ = slots_.size() - 1;
        if (++stamp_ == 0) {  // the stamps wrapped: every slot reads empty again
            for (Slot& s : slots_)
                s.stamp = 0;
            stamp_ = 1;
        }
    }

    // The index stored for `key`, storing `index` first when the key is new (then true).
    std::pair<size_t&, bool> TryEmplace(int64_t key, size_t index) {
        size_t at = Hash(key) & mask_;
        while (slots_[at].stamp == stamp_) {
            if (slots_[at].key == key) return {slots_[at].index, false};
            at = (at + 1) & mask_;
        }
        slots_[at] = {key, index, stamp_};
        return {slots_[at].index, true};
    }

private:
    struct Slot {
        int64_t key = 0;
        size_t index = 0;
        uint32_t stamp = 0;
    };
    static size_t Hash(int64_t key) {
        return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 20);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    uint32_t stamp_ = 0;
};
