#include "engine/platform/WallClock.h"

#include <optional>

namespace engine {

namespace {
std::optional<WallTime>& SetTime() {
    static std::optional<WallTime> set;
    return set;
}
}  // namespace

WallTime WallClock::Now() {
    return SetTime() ? *SetTime() : std::chrono::system_clock::now();
}

void WallClock::Set(WallTime instant) {
    SetTime() = instant;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
    SetTime() = Now() + by;
}

void WallClock::Reset() {
    SetTime().reset();
}

std::int64_t ToUnixMilliseconds(WallTime instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch())
        .count();
}

WallTime FromUnixMilliseconds(std::int64_t milliseconds) {
    return WallTime(
        std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(milliseconds)));
}

}  // namespace engine
