// The wall clock: the current instant (UTC), from the system clock unless a test has set it.
// Code that schedules or compares dates reads it here (DateTime::UtcNow among them), so a test
// can stand at any moment.
//
//   engine::WallTime now = engine::WallClock::Now();
//   engine::WallClock::Set(someInstant);          // tests: the clock stands still there
//   engine::WallClock::Advance(std::chrono::hours(25));
//   engine::WallClock::Reset();                   // back to the system clock
//
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/platform/DateTime.h"

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    static WallTime Now();
    static void Set(WallTime instant);
    // Moves a set clock on (a running one is first set to its current reading).
    static void Advance(std::chrono::system_clock::duration by);
    static void Reset();
};

// An instant as a UTC date-time (DateTime::UtcNow reads this clock), and a date-time of any kind
// (unspecified counts as local) as an instant.
DateTime ToDateTime(WallTime instant);
WallTime ToWallTime(const DateTime& dateTime);

// Milliseconds since 1970-01-01 00:00 UTC, and back: the form instants are stored in.
// Conversions to a wall time saturate at the earliest and latest instants it holds (its
// nanoseconds end in 2262), so a far date stays far.
std::int64_t ToUnixMilliseconds(WallTime instant);
WallTime FromUnixMilliseconds(std::int64_t milliseconds);
// Whether a stored time is inside what a wall time holds; a store refuses one that is not.
bool InWallTimeRange(std::int64_t milliseconds);

}  // namespace engine
