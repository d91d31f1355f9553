/*
 * Remembers the last seen state of up to kMaxNames variables and compares it with the environment
 * on each call; the name pointers are kept, not copied, and must outlive the watch.
 */
#include "engine/platform/EnvironmentWatch.h"

#include <cstdlib>

namespace engine {

EnvironmentWatch::EnvironmentWatch(std::span<const char* const> names,
                                   std::initializer_list<const char*> more) {
    for (const char* name : names) {
        if (count_ < kMaxNames) seen_[count_++].name = name;
    }
    for (const char* name : more) {
        if (count_ < kMaxNames) seen_[count_++].name = name;
    }
}

bool EnvironmentWatch::Changed() {
    bool changed = !looked_;
    looked_ = true;
    for (std::size_t i = 0; i < count_; ++i) {
        Seen& s = seen_[i];
        const char* value = std::getenv(s.name);
        // Unset and set to empty count as different states.
        if (s.set == (value != nullptr) && (!value || s.value == value)) continue;
        changed = true;
        s.set = value != nullptr;
        s.value.assign(value ? value : "");
    }
    return changed;
}

}  // namespace engine
