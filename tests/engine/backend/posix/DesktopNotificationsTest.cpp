/*
 * Runs the notification service on a JSON file in a temporary folder, where each Open plays one
 * launch of the program: it loads the file and shows what has come due through a callback that
 * records it. The service's tests move time by setting or advancing the wall clock, which is
 * shared by the whole process and so is reset afterwards. Other cases check that conversions
 * between dates and wall times stop at the ends of the range, and that a notification goes to an
 * external program or, without a session bus, to the log.
 */
#include "engine/backend/posix/DesktopNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ratio>
#include <string>
#include <vector>

#include "engine/backend/posix/DesktopNotifier.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/FakeProgram.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::EnvOverride;
using test::FakeProgram;
using test::TempFolder;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    // Whole milliseconds, the unit of the file's fireTimeMs, so fire times computed from this
    // clock come back from the file exactly.
    DesktopNotificationsTest() { WallClock::Set(FromUnixMilliseconds(1'767'225'600'000)); }
    ~DesktopNotificationsTest() override { WallClock::Reset(); }

    // A service on the test's file, as a launch of the program would open it.
    DesktopNotifications Open() {
        // The callback writes into the fixture, so shown gathers the notifications of every launch
        // in a test, each as channel|title|text. The service is returned as a temporary and
        // therefore built in the caller's place, without a copy or move.
        return DesktopNotifications(
            file, [this](const NotificationChannel& c, const LocalNotification& n) {
                shown.push_back(c.id + "|" + n.title + "|" + n.text);
            });
    }

    // Declared before file, which is built from it; members are initialised in the order of their
    // declaration.
    TempFolder folder;
    std::filesystem::path file = folder / "notifications.json";
    std::vector<std::string> shown;
};

TEST_F(DesktopNotificationsTest, ARelaunchSeesWhatIsPendingAndANumberHoldsOneNotification) {
    {
        // The block ends this service before the relaunch, so the second one knows only what
        // reached the file.
        DesktopNotifications service = Open();
        service.RegisterChannel({"channel_id", "Default Channel", "Generic Notifications", 3});
        service.ScheduleWithId({"Old", "first", WallClock::Now() + 24h}, "channel_id", 7);
        // The same number again replaces the first notification, title and time included.
        service.ScheduleWithId({"New", "second", WallClock::Now() + 48h}, "channel_id", 7);
        // With 7 taken, the number handed out is 8. That makes two entries in all: the replaced 7
        // and this one.
        EXPECT_EQ(service.Schedule({"Other", "x", WallClock::Now() + 1h}, "channel_id"), 8);
    }
    DesktopNotifications relaunched = Open();
    ASSERT_EQ(relaunched.Entries().size(), 2u);
    EXPECT_EQ(relaunched.Status(7), NotificationStatus::Scheduled);
    EXPECT_EQ(relaunched.Entries()[0].notification.title, "New");
    EXPECT_EQ(relaunched.Entries()[0].notification.fireTime, WallClock::Now() + 48h);
    EXPECT_EQ(relaunched.Status(99), NotificationStatus::Unknown);
    EXPECT_TRUE(shown.empty());
}

TEST_F(DesktopNotificationsTest, ADueNotificationIsShownOnceThenClearedWithTheShownOnes) {
    {
        DesktopNotifications service = Open();
        service.RegisterChannel({"channel_id", "Default Channel", "Generic Notifications", 3});
        service.ScheduleWithId({"Come back", "The road awaits", WallClock::Now() + 24h},
                               "channel_id", 7);
        service.ScheduleWithId({"Later", "not yet", WallClock::Now() + 72h}, "channel_id", 8);
    }
    // 25 hours puts the 24-hour notification in the past and leaves the 72-hour one pending.
    WallClock::Advance(25h);
    // Opening the service is enough to show what is due; the test makes no further call before
    // looking at shown.
    DesktopNotifications relaunched = Open();
    EXPECT_EQ(shown, std::vector<std::string>{"channel_id|Come back|The road awaits"});
    EXPECT_EQ(relaunched.Status(7), NotificationStatus::Delivered);
    EXPECT_EQ(relaunched.Status(8), NotificationStatus::Scheduled);
    // Removes the delivered number 7 but must leave number 8, which is still scheduled.
    relaunched.CancelAllDisplayed();
    EXPECT_EQ(relaunched.Status(7), NotificationStatus::Unknown);
    EXPECT_EQ(shown.size(), 1u);  // shown once, not again on the next launch
    DesktopNotifications again = Open();
    EXPECT_EQ(again.Status(8), NotificationStatus::Scheduled);
    again.Cancel(8);
    EXPECT_EQ(again.Status(8), NotificationStatus::Unknown);
    // The services above are still alive here, so an empty list means each cancellation was saved
    // when it was made, not when its service ended.
    EXPECT_EQ(Open().Entries().size(), 0u);
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    // One notification with the given id and fire time, as written.
    auto notification = [](const std::string& id, const std::string& fireTimeMs) {
        // The id and time are pasted in as bare text, so a case can hold a number that no C++
        // integer argument could carry.
        return R"({"format": 1, "channels": [], "notifications": [{"id": )" + id +
               R"(, "channel": "c", "title": "t", "text": "x", "fireTimeMs": )" + fireTimeMs +
               R"(, "delivered": false}]})";
    };
    // The last: a whole document, but larger than a data file may be (read unread, set aside).
    const std::string large = R"({"format": 1, "channels": [], "notifications": [], "pad": ")" +
                              std::string(5 << 20, 'x') + "\"}";
    // Each text fails in its own way: broken syntax, missing fields, another format number, or a
    // value its field cannot hold. The id 4294967297 is 2^32 + 1, which cut to 32 bits would pass
    // as a plausible 1.
    const std::string texts[] = {
        "{not json",
        R"({"format": 1, "channels": [], "notifications": [{}]})",
        R"({"format": 2})",
        // Numbers their fields cannot hold: read as they were, they wrapped, were cut short or
        // overflowed the clock's nanoseconds.
        notification("4294967297", "1767225600000"),
        notification("1e300", "1767225600000"),
        notification("7", "9000000000000000000"),  // past any clock
        notification("7", "-9223372036854775808"),
        R"({"format": 1, "channels": [{"id": "c", "name": "n", "description": "d",
            "importance": 2.5}], "notifications": []})",
        large,
    };
    // There are nine rows, or ten where the clock counts nanoseconds. The extra row goes in before
    // the last one, so the large document always has the highest number, which the final check
    // relies on.
    std::vector<std::string> rows(std::begin(texts), std::end(texts));
    // 2533: past a clock of nanoseconds (libstdc++'s), inside one of microseconds (libc++'s).
    if constexpr (std::ratio_equal_v<WallTime::period, std::nano>)
        rows.insert(rows.end() - 1, notification("7", "17767225700000"));
    for (const std::string& text : rows) {
        test::WriteFile(file, text);
        // Captures the log before Open, because the file is read and rejected while the service is
        // being constructed.
        LogCapture log;
        DesktopNotifications service = Open();
        EXPECT_TRUE(service.Entries().empty());
        EXPECT_TRUE(log.ContainsText("is unreadable")) << text.substr(0, 60);
        EXPECT_FALSE(std::filesystem::exists(file));
        // After the rejection the service must still work: it writes a new file, which a further
        // launch can read. The next round overwrites that file with its own bad text.
        service.ScheduleWithId({"t", "x", WallClock::Now() + 1h}, "channel_id", 1);
        EXPECT_EQ(Open().Status(1), NotificationStatus::Scheduled);
    }
    // Files set aside are numbered upwards and do not replace each other, so the text of round n
    // ends up in unreadable-n.
    EXPECT_EQ(test::ReadFile(folder / "notifications.json.unreadable-1"), "{not json");
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.unreadable-3"));
    EXPECT_TRUE(test::ReadFile(folder / ("notifications.json.unreadable-" +
                                         std::to_string(rows.size()))) == large);  // 5 MiB: no dump
}

// A reminder for a date past 2262 (where a wall time's nanoseconds end) stays in the future; it
// once wrapped to 1677 and fired at once. A stored time no wall time holds is refused.
TEST_F(DesktopNotificationsTest, AFarReminderStaysFarAndAStoredTimeOutOfRangeIsRefused) {
    // A signed 64-bit count of nanoseconds from 1970 ends in April 2262, so on such a clock even
    // the first of these dates, 1 June 2262, is already out of range.
    for (int year : {2262, 2263, 3000, 9999}) {
        SCOPED_TRACE(year);
        const WallTime far =
            ToWallTime(*DateTime::FromDate(year, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc));
        {
            DesktopNotifications service = Open();
            service.ScheduleWithId({"Far", "away", far}, "channel_id", 9);
        }
        DesktopNotifications relaunched = Open();
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(relaunched.Status(9), NotificationStatus::Scheduled);
        // Leaves the file without number 9, so the next year starts from an empty list.
        relaunched.Cancel(9);
    }
    // The largest signed 64-bit integer is a valid JSON number, but as milliseconds it lies beyond
    // clocks of either nanoseconds or microseconds.
    const std::string outOfRange =
        R"({"format": 1, "channels": [], "notifications": [{"id": 1, "channel": "c",)"
        R"( "title": "t", "text": "x", "fireTimeMs": 9223372036854775807, "delivered": false}]})";
    test::WriteFile(file, outOfRange);
    LogCapture log;
    // Here the whole file is refused and set aside, unlike the far dates above, which were brought
    // into range before they were stored.
    EXPECT_TRUE(Open().Entries().empty());
    EXPECT_TRUE(log.ContainsText("fireTimeMs out of range"));
    EXPECT_EQ(test::ReadFile(folder / "notifications.json.unreadable-1"), outOfRange);
}

TEST(WallClock, ConversionsSaturateInsteadOfWrapping) {
    const DateTime y2261 = *DateTime::FromDate(2261, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(ToDateTime(ToWallTime(y2261)), y2261) << "inside the range: exact";
    // libstdc++'s clock counts nanoseconds (1677 to 2262); libc++'s microseconds, which hold
    // every date there is.
    if constexpr (std::ratio_equal_v<WallTime::period, std::nano>) {
        // On a nanosecond clock both dates lie outside the range, one on each side, and each must
        // land on the nearer end.
        EXPECT_EQ(ToWallTime(*DateTime::FromDate(2263, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)),
                  WallTime::max());
        EXPECT_EQ(ToWallTime(*DateTime::FromDate(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)),
                  WallTime::min());
    } else {
        for (const DateTime& date :
             {*DateTime::FromDate(2263, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
              *DateTime::FromDate(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
              *DateTime::FromDate(9999, 12, 31, 0, 0, 0, 0, DateTimeKind::Utc)})
            EXPECT_EQ(ToDateTime(ToWallTime(date)), date);
    }
    // The clock's own ends are dates at or past the dates' ends, never wrapped round.
    EXPECT_GE(ToDateTime(WallTime::max()).Year(), 2262);
    // The low end is in 1677 for nanoseconds, and some 290,000 years before 1970 for microseconds,
    // where the conversion has to stop at the earliest date. The comparison holds for both.
    EXPECT_LE(ToDateTime(WallTime::min()).Year(), 1677);
    EXPECT_EQ(FromUnixMilliseconds(INT64_MAX), WallTime::max());
    EXPECT_EQ(FromUnixMilliseconds(INT64_MIN), WallTime::min());
    EXPECT_EQ(ToUnixMilliseconds(FromUnixMilliseconds(1'767'225'600'123)), 1'767'225'600'123);
    EXPECT_FALSE(InWallTimeRange(INT64_MAX));
    EXPECT_TRUE(InWallTimeRange(1'767'225'600'000));
    // One hour below the maximum, so adding a year would overflow unless Advance saturates as the
    // conversions do.
    WallClock::Set(WallTime::max() - std::chrono::hours(1));
    WallClock::Advance(std::chrono::hours(24 * 365));
    EXPECT_EQ(WallClock::Now(), WallTime::max());
    WallClock::Reset();
}

TEST(DesktopNotifier, ShowsThroughTheNotifierProgramWithAnArgumentList) {
    TempFolder folder;
    FakeProgram notifier(folder);
    EnvOverride env("SKIDWAY_NOTIFIER", notifier.Path().string());
    const std::string marker = (folder / "ran").string();
    // The title starts with a dash and contains a command substitution. Through a shell it would
    // create the marker file, and without a preceding -- a program could take it for an option.
    ShowOnDesktop({"channel_id", "Default Channel", "", 3},
                  {"-h $(touch " + marker + ")", "it's `here`; ok", WallClock::Now()});
    // Exactly one call, with title and body each arriving as a single unchanged argument.
    EXPECT_EQ(notifier.Calls(1), (std::vector<std::vector<std::string>>{
                                     {"--", "-h $(touch " + marker + ")", "it's `here`; ok"}}));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopNotifier, WithoutASessionBusTheNotificationIsLogged) {
    // An empty optional stands for no value here, so no notifier program is named and the session
    // bus decides what happens.
    EnvOverride noNotifier("SKIDWAY_NOTIFIER", std::nullopt);
    // No bus, and a bus turned off ("disabled:", as the window tests run) alike.
    for (const std::optional<std::string>& bus :
         {std::optional<std::string>(), std::optional<std::string>("disabled:")}) {
        // Declared inside the loop, so each override lasts for one round.
        EnvOverride noBus("DBUS_SESSION_BUS_ADDRESS", bus);
        LogCapture log;
        ShowOnDesktop({"channel_id", "Default Channel", "", 3},
                      {"Come back", "Now", WallClock::Now()});
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Notification: Come back: Now"))
            << bus.value_or("");
    }
}

}  // namespace
}  // namespace engine
