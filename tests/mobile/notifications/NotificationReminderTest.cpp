/*
 * Checks when a reminder fires and what is asked of the notification service on the way.
 * LaunchWithReminder plays one start of the game, and Pending reads the entries left in the
 * desktop service after it. The schedule tests call GetScheduleTime directly under a Berlin clock,
 * where days differ in length. The last test swaps in a recording service to see the calls of
 * MobileNotifications in order.
 */
#include "mobile/notifications/NotificationReminder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/posix/DesktopNotifications.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "mobile/notifications/MobileNotifications.h"
#include "tests/support/LiveOpsWorld.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using engine::DateTimeKind;
using MobileGameSystems::Notifications::MobileNotifications;
using MobileGameSystems::Notifications::NotificationReminder;
using DelayType = NotificationReminder::DelayType;

// Central Europe: summer time from the last Sunday of March, 02:00, to the last of October.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
    return *DateTime::FromDate(y, mo, d, h, mi, 0, 0, DateTimeKind::Local);
}

// A scene with one reminder, run for a frame: one launch of the game.
void LaunchWithReminder(int32_t id, int64_t delay, DelayType type) {
    // The scene is gone when the function returns, as after quitting, so what the tests find later
    // lives in the notification service.
    engine::Scene scene;
    auto& reminder = scene.CreateObject("Reminder").AddComponent<NotificationReminder>();
    reminder.title = "Your car is waiting";
    reminder.description = "The road goes on without you";
    reminder.id = id;
    reminder.delay = delay;
    reminder.delayType = type;
    // Title, id and delay must be in place by now, as the reminder is scheduled during this frame.
    scene.RunFrame(1.0f / 60);
}

const std::vector<engine::DesktopNotifications::Entry>& Pending() {
    // The cast is to a reference, so it throws std::bad_cast if the shared service is of another
    // kind, such as the RecordingService below.
    return dynamic_cast<engine::DesktopNotifications&>(engine::LocalNotifications::Shared())
        .Entries();
}

TEST(NotificationReminder, EachLaunchPushesTheOneReminderBack) {
    test::LiveOpsWorld world(kBerlin, Local(2024, 5, 10, 9));
    LaunchWithReminder(7, 1, DelayType::Days);
    engine::WallClock::Advance(1h);
    world.Relaunch();
    LaunchWithReminder(7, 1, DelayType::Days);

    // A further relaunch before looking shows that the entry outlives the process state. The first
    // launch asked for 09:00 on 11 May and the second, an hour later, for 10:00; sharing id 7,
    // they leave one entry with the later time.
    world.Relaunch();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].id, 7);
    EXPECT_FALSE(Pending()[0].delivered);
    EXPECT_EQ(Pending()[0].notification.fireTime, engine::ToWallTime(Local(2024, 5, 11, 10)));
    EXPECT_EQ(Pending()[0].notification.title, "Your car is waiting");
}

TEST(NotificationReminder, ADeliveredReminderIsShownOnceAndScheduledAfresh) {
    test::LiveOpsWorld world(kBerlin, Local(2024, 5, 10, 9));
    LaunchWithReminder(7, 1, DelayType::Days);
    // 50 hours after 09:00 on 10 May is 11:00 on 12 May, well past the due time of 09:00 on 11
    // May. The new reminder therefore falls on 13 May at 11:00.
    engine::WallClock::Advance(50h);
    world.Relaunch();
    // Capture starts after the relaunch, so the one message counted belongs to the second launch.
    engine::LogCapture log;
    LaunchWithReminder(7, 1, DelayType::Days);
    EXPECT_EQ(log.Count(engine::LogLevel::Info,
                        "Notification: Your car is waiting: The road goes on without you"),
              1);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_FALSE(Pending()[0].delivered);
    EXPECT_EQ(Pending()[0].notification.fireTime, engine::ToWallTime(Local(2024, 5, 13, 11)));
}

TEST(NotificationReminder, ScheduleTimesAddSpansToTheInstantAndDaysToTheCalendar) {
    struct Case {
        DateTime now;
        int64_t delay;
        DelayType type;
        DateTime expected;
    };
    // 30 March 2024 is the day before summer time starts; 26 October the day before it ends.
    const Case cases[] = {
        {Local(2024, 3, 30, 12), 24, DelayType::Hours, Local(2024, 3, 31, 13)},
        {Local(2024, 3, 30, 12), 1, DelayType::Days, Local(2024, 3, 31, 12)},
        {Local(2024, 10, 26, 12), 24, DelayType::Hours, Local(2024, 10, 27, 11)},
        {Local(2024, 10, 26, 12), 1, DelayType::Weeks, Local(2024, 11, 2, 12)},
        {Local(2024, 3, 30, 12), 90, DelayType::Minutes, Local(2024, 3, 30, 13, 30)},
        {Local(2024, 3, 30, 12), 120, DelayType::Seconds, Local(2024, 3, 30, 12, 2)},
        {Local(2024, 5, 1, 8), 2, DelayType::Weeks, Local(2024, 5, 15, 8)},
        {Local(2024, 1, 31, 8), 1, DelayType::Months, Local(2024, 2, 29, 8)},
        {Local(2025, 1, 31, 8), 1, DelayType::Months, Local(2025, 2, 28, 8)},
        {Local(2024, 5, 1, 8), 3, static_cast<DelayType>(9), Local(2024, 5, 1, 8)},
        {Local(2024, 5, 1, 8), -5, DelayType::Days, Local(2024, 5, 1, 8)},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, which sets zone and clock. Both sides are turned into wall
        // time while it is in force, so instants are compared and not just calendar fields.
        test::LiveOpsWorld world(kBerlin, c.now);
        // No scene is needed: the result depends on the two fields and the clock.
        NotificationReminder reminder;
        reminder.delay = c.delay;
        reminder.delayType = c.type;
        const DateTime at = reminder.GetScheduleTime();
        EXPECT_EQ(engine::ToWallTime(at), engine::ToWallTime(c.expected))
            << c.now.ToInvariantDateString() << " + " << c.delay << " of "
            << static_cast<int>(c.type) << ": " << at.Day() << "/" << at.Month() << " " << at.Hour()
            << ":" << at.Minute();
    }
    // Across the spring change a day is 23 real hours, and 24 hours are a day and an hour.
    test::LiveOpsWorld world(kBerlin, Local(2024, 3, 30, 12));
    NotificationReminder reminder;
    reminder.delay = 1;
    reminder.delayType = DelayType::Days;
    // Noon to noon runs from 11:00 UTC to 10:00 UTC on the next day.
    EXPECT_EQ(engine::ToWallTime(reminder.GetScheduleTime()) - engine::WallClock::Now(), 23h);
}

// Records what MobileNotifications asks of the service.
class RecordingService : public engine::LocalNotifications {
public:
    // Borrowed from the test, which must keep the list alive for as long as calls are recorded.
    std::vector<std::string>* calls;
    // The answer Status gives for whatever id is asked; the test changes it between sends to steer
    // the choice between replacing and scheduling.
    engine::NotificationStatus status = engine::NotificationStatus::Unknown;
    explicit RecordingService(std::vector<std::string>* c) : calls(c) {}
    void RegisterChannel(const engine::NotificationChannel& ch) override {
        calls->push_back("register " + ch.id + "/" + ch.name + "/" + ch.description + "/" +
                         std::to_string(ch.importance));
    }
    void CancelAllDisplayed() override { calls->push_back("clear shown"); }
    int Schedule(const engine::LocalNotification& n, std::string_view ch) override {
        calls->push_back("schedule " + n.title + " on " + std::string(ch));
        return 1;
    }
    void ScheduleWithId(const engine::LocalNotification& n, std::string_view ch, int id) override {
        calls->push_back("schedule " + n.title + " as " + std::to_string(id) + " on " +
                         std::string(ch));
    }
    void Replace(int id, const engine::LocalNotification& n, std::string_view ch) override {
        calls->push_back("replace " + std::to_string(id) + " with " + n.title + " on " +
                         std::string(ch));
    }
    // Not recorded, so the expected list holds the actions and not the queries before them.
    engine::NotificationStatus Status(int) override { return status; }
    void Cancel(int id) override { calls->push_back("cancel " + std::to_string(id)); }
};

TEST(MobileNotifications, ReplacesOnlyWhatIsStillScheduledAndRegistersOnceALaunch) {
    test::LiveOpsWorld world(kBerlin, Local(2024, 5, 1, 8));
    std::vector<std::string> calls;
    auto service = std::make_unique<RecordingService>(&calls);
    // Taken before ownership moves to the shared slot, so that the status can still be changed
    // afterwards.
    RecordingService& fake = *service;
    engine::LocalNotifications::SetShared(std::move(service));
    const DateTime at = Local(2024, 5, 2, 8);
    fake.status = engine::NotificationStatus::Scheduled;
    MobileNotifications::SendNotification("A", "a", at, 7);
    fake.status = engine::NotificationStatus::Delivered;
    MobileNotifications::SendNotification("B", "b", at, 7);
    fake.status = engine::NotificationStatus::Unknown;
    MobileNotifications::SendNotification("C", "c", at, 8);
    MobileNotifications::SendNotification("D", "d", at);
    MobileNotifications::CancelNotification(8);
    // Registering and clearing happen once, ahead of the first send. Id 7 is replaced while it is
    // scheduled, but scheduled anew under the same id once delivered, as is the unknown id 8. A
    // send without an id uses plain Schedule. ElementsAre also fails on an extra call.
    EXPECT_THAT(calls,
                ::testing::ElementsAre(
                    "register channel_id/Default Channel/Generic Notifications/3", "clear shown",
                    "replace 7 with A on channel_id", "schedule B as 7 on channel_id",
                    "schedule C as 8 on channel_id", "schedule D on channel_id", "cancel 8"));
}

}  // namespace
