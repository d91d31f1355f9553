// Local ↔ UTC right beside a daylight-saving change, where the offset depends on the exact date.
#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "tests/support/LiveOpsWorld.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateTimeZoneChange, TheOffsetIsTheOneOfThatVeryDay) {
    test::ZoneOverride zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        int month, day, localHour, utcHour;
    };
    // Summer time runs from 31 March 2024, 02:00, to 27 October, 03:00.
    const Case cases[] = {{3, 30, 12, 11}, {3, 31, 12, 10}, {10, 26, 12, 10}, {10, 27, 12, 11}};
    for (const Case& c : cases) {
        const DateTime local =
            *DateTime::FromDate(2024, c.month, c.day, c.localHour, 0, 0, 0, DateTimeKind::Local);
        EXPECT_EQ(local.ToUniversalTime().Hour(), c.utcHour) << c.day << "/" << c.month;
        EXPECT_EQ(local.ToUniversalTime().ToLocalTime(), local) << c.day << "/" << c.month;
    }
}

}  // namespace
