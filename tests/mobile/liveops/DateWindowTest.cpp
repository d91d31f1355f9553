/*
 * Checks recurring date windows and the component that shows or hides objects by them. The first
 * tests set weekly, monthly and annual windows and probe days on either side of their bounds,
 * including windows that run over the end of their period. The last one gives a component two
 * overlapping windows and a default object, sets its date by hand and asks it to update. The date
 * must be set before each update, since the update is what applies it to the objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "mobile/liveops/ActivateBetweenDates.h"
#include "mobile/liveops/RecurringTimeInterval.h"

namespace MobileGameSystems::LiveOps {
namespace {

using engine::DateTime;
using Type = RecurringTimeInterval::RecurrenceType;

// Noon keeps the calendar day unchanged when a test converts to local time, for offsets of less
// than twelve hours. The date must be valid, because the result is dereferenced unchecked.
DateTime Day(int y, int m, int d) {
    return *DateTime::FromDate(y, m, d, 12);
}

TEST(RecurringTimeIntervalTest, WindowsWrapPastTheEndOfTheirPeriod) {
    RecurringTimeInterval weekly;
    // The begin is greater than the end, so the window covers days from the begin onwards or up to
    // the end, with the end day included.
    weekly.SetWeeklyInterval(5, 1);  // Friday to Monday
    // 2024-06-01 is a Saturday.
    EXPECT_TRUE(weekly.IsBetweenDates(Day(2024, 6, 1)));
    EXPECT_TRUE(weekly.IsBetweenDates(Day(2024, 6, 2)));   // Sunday
    EXPECT_TRUE(weekly.IsBetweenDates(Day(2024, 6, 3)));   // Monday
    EXPECT_FALSE(weekly.IsBetweenDates(Day(2024, 6, 5)));  // Wednesday

    RecurringTimeInterval monthly;
    monthly.SetMonthlyInterval(25, 5);
    // Bounds are stored counting from zero, so day 25 becomes 24.
    EXPECT_EQ(monthly.beginDate, 24);
    EXPECT_TRUE(monthly.IsBetweenDates(Day(2024, 1, 31)));
    EXPECT_TRUE(monthly.IsBetweenDates(Day(2024, 2, 1)));
    EXPECT_FALSE(monthly.IsBetweenDates(Day(2024, 2, 15)));

    RecurringTimeInterval annual;
    annual.SetAnnualInterval(12, 20, 1, 6);
    // Consistent with counting each month as 31 days: 11 * 31 + 19 = 360 for 20 December, and 0 *
    // 31 + 5 = 5 for 6 January. These are not true days of the year.
    EXPECT_EQ(annual.beginDate, 360);
    EXPECT_EQ(annual.endDate, 5);
    EXPECT_TRUE(annual.IsBetweenDates(Day(2024, 12, 25)));
    EXPECT_TRUE(annual.IsBetweenDates(Day(2025, 1, 3)));
    EXPECT_FALSE(annual.IsBetweenDates(Day(2025, 2, 1)));
    RecurringTimeInterval byMonth;
    byMonth.SetAnnualInterval(RecurringTimeInterval::Month::December, 20,
                              RecurringTimeInterval::Month::January, 6);
    EXPECT_EQ(byMonth.beginDate, 360);
    EXPECT_EQ(byMonth.endDate, 5);
    EXPECT_EQ(byMonth.recurrenceType, Type::Annual);
}

TEST(RecurringTimeIntervalTest, EqualBoundsAreOneDayAndUnknownTypesNever) {
    RecurringTimeInterval oneDay;
    oneDay.SetMonthlyInterval(15, 15);
    // Equal bounds must not be taken for a wrapping window, which would cover the whole month.
    EXPECT_TRUE(oneDay.IsBetweenDates(Day(2024, 3, 15)));
    EXPECT_FALSE(oneDay.IsBetweenDates(Day(2024, 3, 14)));
    EXPECT_FALSE(oneDay.IsBetweenDates(Day(2024, 3, 16)));
    RecurringTimeInterval unknown;
    // The bounds 0 to 400 are wide enough for any day, so only the unknown type can make the
    // answer false.
    unknown.recurrenceType = static_cast<Type>(7);
    unknown.beginDate = 0;
    unknown.endDate = 400;
    EXPECT_FALSE(unknown.IsBetweenDates(Day(2024, 3, 15)));
}

TEST(ActivateBetweenDatesTest, EntriesInsideShowAndTheDefaultHidesWhileAnyIs) {
    engine::Scene scene;
    auto& snow = scene.CreateObject("Snow");
    auto& lights = scene.CreateObject("Lights");
    auto& summer = scene.CreateObject("Summer");
    auto& holder = scene.CreateObject("Dates");
    holder.SetActive(false);  // decide only once the fields are set
    auto& dates = holder.AddComponent<ActivateBetweenDates>();
    RecurringTimeInterval winter;
    // Winter wraps over the new year while December does not, so the two overlap in December and
    // only winter holds in January.
    winter.SetAnnualInterval(12, 1, 2, 28);
    RecurringTimeInterval december;
    december.SetAnnualInterval(12, 1, 12, 31);
    dates.enableObjects = {{engine::Ref<engine::SceneObject>(&snow), winter},
                           {engine::Ref<engine::SceneObject>(&lights), december}};
    dates.defaultObject = engine::Ref<engine::SceneObject>(&summer);
    holder.SetActive(true);  // created now, with the network time's first-use date

    dates.SetCurrentDate(Day(2024, 12, 24).ToLocalTime());
    dates.UpdateObjectEnables();
    EXPECT_TRUE(snow.activeSelf());
    EXPECT_TRUE(lights.activeSelf());
    EXPECT_FALSE(summer.activeSelf());

    // One matching entry is enough to keep the default object hidden; it appears only when no
    // entry matches, as in July below.
    dates.SetCurrentDate(Day(2025, 1, 10).ToLocalTime());
    dates.UpdateObjectEnables();
    EXPECT_TRUE(snow.activeSelf());
    EXPECT_FALSE(lights.activeSelf());
    EXPECT_FALSE(summer.activeSelf());

    dates.SetCurrentDate(Day(2025, 7, 10).ToLocalTime());
    dates.UpdateObjectEnables();
    EXPECT_FALSE(snow.activeSelf());
    EXPECT_FALSE(lights.activeSelf());
    EXPECT_TRUE(summer.activeSelf());
}

}  // namespace
}  // namespace MobileGameSystems::LiveOps
