/*
 * Checks how a UTC date turns into the daily seed and board name, how a date is read from text,
 * and which day counts when the clock moves. Expected days are built at midnight by Day, so a time
 * of day left in a result fails the comparison.
 */
#include "game/daily/DailyTrack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The result of FromDate is dereferenced unchecked, so pass only real calendar dates.
engine::DateTime Day(int y, int m, int d) {
    return *engine::DateTime::FromDate(y, m, d, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}

TEST(DailyTrack, TheSeedAndTheBoardAreTheDocumentedFunctionsOfTheDate) {
    // docs/leaderboard.md: SplitMix64(0x736b696400000000 | yyyymmdd); the value there was worked
    // out apart from this code.
    EXPECT_EQ(DailySeed(Day(2027, 1, 4)), 732188603394629039ull);
    EXPECT_NE(DailySeed(Day(2027, 1, 4)), DailySeed(Day(2027, 1, 5)));
    EXPECT_NE(DailySeed(Day(2027, 1, 4)), DailySeed(Day(2028, 1, 4)));
    // 86399 is 24 * 60 * 60 - 1, the last second of the same day.
    EXPECT_EQ(DailySeed(Day(2027, 1, 4)), DailySeed(Day(2027, 1, 4).AddSeconds(86399)))
        << "the whole day has one seed";
    EXPECT_EQ(DailyBoard(Day(2027, 1, 4)), "daily-2027-01-04");
    EXPECT_EQ(DailyBoard(Day(987, 12, 31)), "daily-0987-12-31");
}

TEST(DailyTrack, ReadsOnlyRealDatesOfTheFormYearMonthDay) {
    struct Case {
        const char* text;
        std::optional<engine::DateTime> day;
    };
    // The whole text has to match: a one-digit month, a trailing space or a sign gives nullopt.
    // 2028 is a leap year, 2027 is not.
    const Case cases[] = {
        {"2027-01-04", Day(2027, 1, 4)},
        {"2028-02-29", Day(2028, 2, 29)},
        {"2027-02-29", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-1-04", std::nullopt},
        {"2027-01-04 ", std::nullopt},
        {"+027-01-04", std::nullopt},
        {"2027/01/04", std::nullopt},
        {"", std::nullopt},
        {"2027-01--4", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDailyDate(c.text), c.day) << '"' << c.text << '"';
}

TEST(DailyTrack, AClockPutBackDoesNotBringAnOldDayBack) {
    const engine::DateTime last = Day(2027, 1, 4);
    // 01:00 on the 5th is later than `last`, and comes back cut to midnight.
    EXPECT_EQ(DailyDay(Day(2027, 1, 5).AddSeconds(3600), last), Day(2027, 1, 5));
    EXPECT_EQ(DailyDay(Day(2027, 1, 4).AddSeconds(60), last), Day(2027, 1, 4));
    EXPECT_EQ(DailyDay(Day(2026, 12, 1), last), last) << "the clock went back a month";
    EXPECT_EQ(DailyDay(Day(2027, 1, 4), engine::DateTime()), Day(2027, 1, 4)) << "never played";
    EXPECT_EQ(FromDayNumber(DayNumber(last)), last);
}

}  // namespace
