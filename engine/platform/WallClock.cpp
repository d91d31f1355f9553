/*
 * Serves the current instant from one optional held time, or from the system clock while that is
 * empty, and converts instants to and from DateTime ticks and Unix milliseconds. A held time
 * changes only through Set, Advance or Reset.
 */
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

DateTime ToDateTime(WallTime instant) {
    // A tick is 100 ns, and the division truncates toward zero: 250 ns gives 2 ticks, -250 ns
    // gives -2.
    const std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(instant.time_since_epoch()).count() /
        100;
    return DateTime::FromTicksClamped(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

WallTime ToWallTime(const DateTime& dateTime) {
    const std::int64_t ticks = dateTime.ToUniversalTime().Ticks() - DateTime::kUnixEpochTicks;
    return WallTime(
        std::chrono::duration_cast<WallTime::duration>(std::chrono::nanoseconds(ticks) * 100));
}

std::int64_t ToUnixMilliseconds(WallTime instant) {
    // Drops any part below a millisecond, so a round trip can lose it.
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch())
        .count();
}

WallTime FromUnixMilliseconds(std::int64_t milliseconds) {
    return WallTime(
        std::chrono::duration_cast<WallTime::duration>(std::chrono::milliseconds(milliseconds)));
}

}  // namespace engine
