// DateTime: a calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00 of its
// own reckoning (UTC, local or unspecified), with the conversions saved records need: file time
// (ticks since 1601-01-01 UTC), the invariant "d/M/yyyy" text, calendar fields and months.
//
//   engine::DateTime now = engine::DateTime::UtcNow();
//   int weekday = now.ToLocalTime().DayOfWeek();           // Sunday 0 … Saturday 6
//   std::optional<int64_t> ft = now.ToFileTimeUtc();       // nullopt before 1601
//   auto d = engine::DateTime::FromTicks(ticks, engine::DateTimeKind::Utc);  // nullopt out of
//   range std::string text = now.ToInvariantDateString();        // "5/3/2024" (5 March 2024)
//
// Values are always inside [0001-01-01, 9999-12-31 23:59:59.9999999]; arithmetic clamps at the
// ends. Local conversions use the device's time zone (the C library's tz data). The calendar is
// the proleptic Gregorian one. MonotonicTicks() is a clock that never goes back, for measuring
// intervals (it has no relation to the calendar).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 864'000'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;      // 1970-01-01

    // 0001-01-01 00:00, unspecified: the default date-time.
    constexpr DateTime() = default;

    // nullopt when `ticks` lies outside the range above.
    static std::optional<DateTime> FromTicks(int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified);
    // The same, but an out-of-range value is clamped to the nearest end.
    static DateTime FromTicksClamped(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt for a date that does not exist (month 1–12, day within the month, time in range).
    static std::optional<DateTime> FromDate(int year, int month, int day, int hour = 0,
                                            int minute = 0, int second = 0, int millisecond = 0,
                                            DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();  // local

    // File time (100 ns since 1601-01-01 UTC). FromFileTimeUtc gives a UTC value, FromFileTime
    // a local one; both are nullopt for a negative or too large file time.
    static std::optional<DateTime> FromFileTimeUtc(int64_t fileTime);
    static std::optional<DateTime> FromFileTime(int64_t fileTime);
    // A UTC value as it is; any other kind is taken as local time and converted first.
    // nullopt for a moment before 1601-01-01 UTC.
    std::optional<int64_t> ToFileTimeUtc() const;

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;      // 1–12
    int Day() const;        // 1–31
    int DayOfWeek() const;  // Sunday 0 … Saturday 6
    int DayOfYear() const;  // 1–366
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;

    // Local → UTC; unspecified is taken as local. A UTC value is returned unchanged.
    DateTime ToUniversalTime() const;
    // UTC → local; unspecified is taken as UTC. A local value is returned unchanged.
    DateTime ToLocalTime() const;

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int64_t days) const;
    // Calendar months; the day is clamped to the target month's length (31 Jan + 1 = 28/29 Feb).
    DateTime AddMonths(int months) const;

    // "d/M/yyyy" in the invariant culture: day and month without leading zeros, four-digit year.
    std::string ToInvariantDateString() const;
    // Reads that form back (midnight, unspecified); nullopt when it is not a real date.
    static std::optional<DateTime> ParseInvariantDate(std::string_view text);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1–12

// Ticks (100 ns) of a clock that never goes back; only differences mean anything.
int64_t MonotonicTicks();

}  // namespace engine
