/*
 * Checks DateTime against fixed calendar facts: conversion between ticks, calendar fields, file
 * times and date text, and the limits at both ends of the range. Factories that can fail return an
 * empty optional, while arithmetic clamps to the range from 0 to kMaxTicks. Local time tests
 * install a POSIX zone rule through the process environment, so they must restore the C library's
 * zone state before other tests run.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

#include "TempFolder.h"

namespace engine {
namespace {

// Dereferences the optional unchecked, so pass only dates that FromDate accepts.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DateTime::FromDate(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Sets the process time zone for one scope (a POSIX rule, so no tz database is needed); the
// caller runs tzset() again after the scope.
class ZoneOverride {
public:
    // env_ is initialised before the body runs, so tzset() already reads the new TZ.
    explicit ZoneOverride(const char* zone) : env_("TZ", zone) { tzset(); }

private:
    test::EnvOverride env_;
};

TEST(DateTimeTest, TicksAndCalendarFieldsAgreeWithKnownDates) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
        int dayOfWeek, dayOfYear;
    };
    // Weekdays count from Monday as 1, so 1 January 1970, a Thursday, gives 4. 29 February 2000 is
    // day 31 + 29 = 60. A millisecond is 10,000 ticks, so 23:59:59.999 on the last day lies 9,999
    // ticks below the maximum.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1601, 1, 1, 0, 0, 0, 0, DateTime::kFileTimeEpochTicks, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::kUnixEpochTicks, 4, 1},
        {2000, 2, 29, 12, 30, 15, 250, 630'874'242'152'500'000, 2, 60},
        {2024, 1, 1, 0, 0, 0, 0, 638'396'640'000'000'000, 1, 1},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::kMaxTicks - 9'999, 5, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime t = Utc(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.Ticks(), c.ticks);
        auto back = DateTime::FromTicks(c.ticks, DateTimeKind::Utc);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Year(), c.y);
        EXPECT_EQ(back->Month(), c.mo);
        EXPECT_EQ(back->Day(), c.d);
        EXPECT_EQ(back->Hour(), c.h);
        EXPECT_EQ(back->Minute(), c.mi);
        EXPECT_EQ(back->Second(), c.s);
        EXPECT_EQ(back->Millisecond(), c.ms);
        EXPECT_EQ(back->DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back->DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTimeTest, OutOfRangeValuesAreRefusedOrClamped) {
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1));
    // Unlike FromTicks, the clamped form always gives a value: the nearest end of the range.
    EXPECT_EQ(DateTime::FromTicksClamped(INT64_MIN).Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicksClamped(INT64_MAX).Ticks(), DateTime::kMaxTicks);
    EXPECT_FALSE(DateTime::FromDate(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromDate(2024, 13, 1));
    EXPECT_FALSE(DateTime::FromDate(0, 1, 1));
    EXPECT_FALSE(DateTime::FromDate(2024, 1, 1, 24));
    EXPECT_EQ(Utc(9999, 12, 31).AddDays(5).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(Utc(1, 1, 1).AddTicks(INT64_MIN).Ticks(), 0);
    // 1e300 seconds fits no int64_t, and converting such a double is undefined, so the limit has
    // to apply before the conversion.
    EXPECT_EQ(Utc(5000, 1, 1).AddSeconds(1e300).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeTest, FileTimeCountsFrom1601AndRefusesWhatItCannotHold) {
    DateTime t = Utc(2024, 1, 1);
    ASSERT_TRUE(t.ToFileTimeUtc());
    // File time is ticks minus the 1601 epoch: 638,396,640,000,000,000 - 504,911,232,000,000,000.
    EXPECT_EQ(*t.ToFileTimeUtc(), 133'485'408'000'000'000);
    EXPECT_EQ(DateTime::FromFileTimeUtc(133'485'408'000'000'000)->Ticks(), t.Ticks());
    EXPECT_EQ(DateTime::FromFileTimeUtc(0)->Year(), 1601);
    EXPECT_FALSE(DateTime::FromFileTimeUtc(-1));
    // Adding the epoch to this would overflow int64_t, so the range must be checked before the
    // sum.
    EXPECT_FALSE(DateTime::FromFileTimeUtc(INT64_MAX));
    EXPECT_FALSE(Utc(1600, 12, 31).ToFileTimeUtc());
}

TEST(DateTimeTest, LocalConversionsFollowTheTimeZoneAndItsSummerTime) {
    {
        // POSIX offsets count westwards, so CET-1 is UTC+1. Summer time, UTC+2, runs from the last
        // Sunday of March to the last Sunday of October; noon UTC is therefore 13:00 in January
        // and 14:00 in July.
        ZoneOverride zone("CET-1CEST,M3.5.0,M10.5.0/3");
        DateTime winter = Utc(2024, 1, 15, 12);
        DateTime summer = Utc(2024, 7, 15, 12);
        EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
        EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
        EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
        EXPECT_EQ(summer.ToLocalTime().ToUniversalTime().Ticks(), summer.Ticks());
        // A local value is taken as local; an unspecified one as local when going to UTC.
        auto unspecified = *DateTime::FromDate(2024, 7, 15, 14);
        EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 12);
        EXPECT_EQ(*unspecified.ToFileTimeUtc(), *summer.ToFileTimeUtc());
        // Late in the evening UTC is already the next day locally.
        EXPECT_EQ(Utc(2024, 12, 31, 23, 30).ToLocalTime().Year(), 2025);
    }
    // Runs after the braces have ended the override; inside them it would read the overridden TZ
    // again.
    tzset();
}

TEST(DateTimeTest, InvariantDateTextHasNoLeadingZeros) {
    EXPECT_EQ(Utc(2024, 3, 5).ToInvariantDateString(), "5/3/2024");
    // Day and month are unpadded, but the year fills four digits.
    EXPECT_EQ(Utc(31, 12, 25).ToInvariantDateString(), "25/12/0031");
    auto parsed = DateTime::ParseInvariantDate("5/3/2024");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Ticks(), Utc(2024, 3, 5).Ticks());
    // These fail for different reasons: missing or empty parts, a sign, trailing text, letters, a
    // day February lacks, and a year above 9999.
    for (const char* bad :
         {"", "5/3", "31/2/2024", "5/3/2024x", "-5/3/2024", "5//2024", "5/3/99999", "a/b/c"}) {
        EXPECT_FALSE(DateTime::ParseInvariantDate(bad)) << bad;
    }
}

TEST(DateTimeTest, CalendarMonthsClampTheDay) {
    EXPECT_EQ(Utc(2024, 1, 31).AddMonths(1).Day(), 29);
    EXPECT_EQ(Utc(2023, 1, 31).AddMonths(1).Day(), 28);
    EXPECT_EQ(Utc(2024, 3, 15, 6).AddMonths(-3).Month(), 12);
    EXPECT_EQ(Utc(2024, 3, 15, 6).AddMonths(-3).Hour(), 6);
    // 108,000 months is 9,000 years, which would reach 11024, so the result clamps.
    EXPECT_EQ(Utc(2024, 3, 15).AddMonths(12 * 9000).Ticks(), DateTime::kMaxTicks);
    // A century year is a leap year only when divisible by 400: 2000 is, 2100 is not.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

TEST(DateTimeTest, ClocksMoveForward) {
    const int64_t a = MonotonicTicks();
    const int64_t b = MonotonicTicks();
    // Equality is allowed, as both reads may fall within one clock step.
    EXPECT_LE(a, b);
    DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now.Year(), 2024);
}

}  // namespace
}  // namespace engine
