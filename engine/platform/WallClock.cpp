#include "engine/platform/WallClock.h"

#include <optional>
#include <ratio>

namespace engine {

namespace {
std::optional<WallTime>& SetTime() {
    static std::optional<WallTime> set;
    return set;
}
}  // namespace

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns

// `count` units of `Unit` as a wall time, or the earliest or latest one a wall time holds
// when it lies beyond them (the clock's nanoseconds end in 2262; past that, multiplying would
// wrap to 1677 and a far date would come at once).
template <class Unit>
WallTime SaturatingWallTime(std::int64_t count) {
    using std::chrono::duration_cast;
    const std::int64_t most = duration_cast<Unit>(WallTime::duration::max()).count();
    const std::int64_t least = duration_cast<Unit>(WallTime::duration::min()).count();
    if (count >= most) return WallTime::max();
    if (count <= least) return WallTime::min();
    return WallTime(duration_cast<WallTime::duration>(Unit(count)));
}

}  // namespace

WallTime WallClock::Now() {
    return SetTime() ? *SetTime() : std::chrono::system_clock::now();
}

void WallClock::Set(WallTime instant) {
    SetTime() = instant;
}

void WallClock::Advance(std::chrono::system_clock::duration by) {
    const WallTime now = Now();
    if (by.count() > 0 && now > WallTime::max() - by) {
        SetTime() = WallTime::max();
    } else if (by.count() < 0 && now < WallTime::min() - by) {
        SetTime() = WallTime::min();
    } else {
        SetTime() = now + by;
    }
}

void WallClock::Reset() {
    SetTime().reset();
}

DateTime ToDateTime(WallTime instant) {
    // Straight to 100 ns ticks: through nanoseconds, a clock of microseconds would overflow.
    const std::int64_t ticks =
        std::chrono::duration_cast<Ticks>(instant.time_since_epoch()).count();
    return DateTime::FromTicksClamped(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

WallTime ToWallTime(const DateTime& dateTime) {
    return SaturatingWallTime<Ticks>(dateTime.ToUniversalTime().Ticks() -
                                     DateTime::kUnixEpochTicks);
}

std::int64_t ToUnixMilliseconds(WallTime instant) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch())
        .count();
}

WallTime FromUnixMilliseconds(std::int64_t milliseconds) {
    return SaturatingWallTime<std::chrono::milliseconds>(milliseconds);
}

bool InWallTimeRange(std::int64_t ms) {
    using Ms = std::chrono::milliseconds;
    return ms <= std::chrono::duration_cast<Ms>(WallTime::duration::max()).count() &&
           ms >= std::chrono::duration_cast<Ms>(WallTime::duration::min()).count();
}

}  // namespace engine
