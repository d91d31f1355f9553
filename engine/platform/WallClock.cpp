#include "engine/platform/WallClock.h"

#include <algorithm>
#include <limits>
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
    using Clock = WallTime::duration;
    if constexpr (std::ratio_less_equal_v<typename Unit::period, typename Clock::period>) {
        // A unit no coarser than the clock's (100 ns ticks on a clock of microseconds, as
        // libc++'s is): every count divides into the clock's range, and the clock's own limits
        // would overflow the unit.
        return WallTime(duration_cast<Clock>(Unit(count)));
    } else {
        const std::int64_t most = duration_cast<Unit>(Clock::max()).count();
        const std::int64_t least = duration_cast<Unit>(Clock::min()).count();
        if (count >= most) return WallTime::max();
        if (count <= least) return WallTime::min();
        return WallTime(duration_cast<Clock>(Unit(count)));
    }
}

// A span of the clock in 100 ns ticks, held at the ticks' limits where a clock coarser than
// them (microseconds) counts further than they reach.
std::int64_t SaturatingTicks(WallTime::duration span) {
    using std::chrono::duration_cast;
    using Clock = WallTime::duration;
    if constexpr (std::ratio_less_equal_v<Clock::period, Ticks::period>) {
        return duration_cast<Ticks>(span).count();
    } else {
        if (span >= duration_cast<Clock>(Ticks::max())) return Ticks::max().count();
        if (span <= duration_cast<Clock>(Ticks::min())) return Ticks::min().count();
        return duration_cast<Ticks>(span).count();
    }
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
    // Past the latest tick count the sum could hold, the date is clamped anyway.
    const std::int64_t ticks =
        std::min(SaturatingTicks(instant.time_since_epoch()),
                 std::numeric_limits<std::int64_t>::max() - DateTime::kUnixEpochTicks);
    return DateTime::FromTicksClamped(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

WallTime ToWallTime(const DateTime& dateTime) {
    return SaturatingWallTime<Ticks>(dateTime.ToUniversalTime().Ticks() -
                                     DateTime::kUnixEpochTicks);
}

std::int64_t ToUnixMilliseconds(WallTime instant) {
    // Drops any part below a millisecond, so a round trip can lose it.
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
