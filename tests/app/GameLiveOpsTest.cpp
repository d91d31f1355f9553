// The game's live operations over several launches, headless: the terms on the first launch, a
// run that lands on the leaderboard, the reminder pushed back by each launch, and the rate-me
// prompt days later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/GameScene.h"
#include "engine/backend/posix/DesktopAnalytics.h"
#include "engine/backend/posix/DesktopNotifications.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "game/score/ScoreTracker.h"
#include "mobile/menus/RateMePopUp.h"
#include "mobile/menus/TOSMenu.h"
#include "mobile/notifications/NotificationReminder.h"
#include "tests/engine/platform/FakeProgram.h"
#include "tests/support/LiveOpsWorld.h"
#include "tests/support/StoredLeaderboard.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;

DateTime Utc(int y, int mo, int d, int h) {
    return *DateTime::FromDate(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Utc);
}

class GameLiveOpsTest : public ::testing::Test {
protected:
    GameLiveOpsTest() {
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
    }
    ~GameLiveOpsTest() override {
        scene.reset();
        engine::InputSystem::Reset();
        engine::Screen::Reset();
    }

    // A launch of the game: every service reopened from the data folder, a new scene.
    void Launch() {
        scene.reset();
        world.Relaunch();
        engine::Random::Seed(3);
        scene.emplace();
        BuildGameScene(*scene);
        Frame();
    }
    void Frame() { scene->RunFrame(1.0f / 60.0f); }
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = scene->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool Shown(const char* path) { return Object(path).activeInHierarchy(); }
    // A tap on an interface element, through the interface's event system as the window's
    // pointer would make it.
    void Tap(const char* path) {
        const engine::Vector2 at =
            Object(path).GetComponent<engine::UITransform>()->WorldRect().Center();
        engine::UIEventSystem* events = engine::UIEventSystem::Current();
        ASSERT_NE(events, nullptr);
        events->PointerDown(at);
        Frame();
        events->PointerUp(at);
        Frame();
    }
    // The reminder as the scene's data sets it up: a number of days after each launch.
    const MobileGameSystems::Notifications::NotificationReminder& Reminder() {
        auto* reminder =
            scene->FindComponent<MobileGameSystems::Notifications::NotificationReminder>();
        EXPECT_NE(reminder, nullptr);
        EXPECT_EQ(reminder->delayType,
                  MobileGameSystems::Notifications::NotificationReminder::DelayType::Days);
        return *reminder;
    }
    const std::vector<engine::DesktopNotifications::Entry>& Pending() {
        return dynamic_cast<engine::DesktopNotifications&>(engine::LocalNotifications::Shared())
            .Entries();
    }
    engine::LeaderboardPage Board() {
        engine::LeaderboardPage page;
        engine::LeaderboardService::Shared().LoadScores("skidway_high_scores", 3,
                                                        [&](const auto& p) { page = p; });
        engine::LeaderboardService::Shared().Settle();
        return page;
    }

    test::LiveOpsWorld world{"UTC0", Utc(2026, 1, 10, 12)};
    engine::test::EnvOverride player{"SKIDWAY_PLAYER_NAME", "Ada"};
    engine::test::TempFolder folder;
    engine::test::FakeProgram opener{folder};
    engine::test::EnvOverride openerSetting{"SKIDWAY_LINK_OPENER", opener.Path().string()};
    std::optional<engine::Scene> scene;
};

TEST_F(GameLiveOpsTest, TermsARunOnTheBoardAndLaterLaunchesPushTheReminderAndAskForARating) {
    if (!test::kStoredLeaderboard) GTEST_SKIP() << test::kNoStoredLeaderboard;
    engine::LogCapture log;
    const engine::WallTime firstLaunch = engine::WallClock::Now();
    Launch();
    // First launch: the terms wait for the player; the reminder and the countdown start.
    ASSERT_TRUE(Shown("Interface/Content/Terms"));
    EXPECT_FALSE(Shown("Interface/Content/Rate Me"));
    // A tap beside the card lands on the cover, so the window never hands it to the game.
    const engine::Rect card =
        Object("Interface/Content/Terms/Card").GetComponent<engine::UITransform>()->WorldRect();
    EXPECT_TRUE(engine::UIEventSystem::Current()->Raycast({card.x / 2, card.y / 2}));
    EXPECT_EQ(
        Object("Interface/Content/Terms/Card/Accept/Label").GetComponent<engine::Text>()->text,
        "Accept");
    Tap("Interface/Content/Terms/Card/Privacy Policy");
    EXPECT_EQ(opener.Calls(1),
              (std::vector<std::vector<std::string>>{{"https://skidway.example/privacy-policy"}}));
    Tap("Interface/Content/Terms/Card/Accept");
    EXPECT_FALSE(Shown("Interface/Content/Terms"));
    auto& store = engine::SettingsStore::Shared();
    EXPECT_EQ(store.GetString(MobileGameSystems::Menus::TOSMenu::kAcceptedKey), "10/1/2026");
    EXPECT_EQ(store.GetInt(MobileGameSystems::Menus::RateMePopUp::kRatedKey, -1), 0);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].id, Reminder().id);
    EXPECT_EQ(Pending()[0].notification.fireTime, firstLaunch + 24h * Reminder().delay);

    // A run: the first press starts it; steer hard right into the wall.
    engine::InputSystem::QueueKey(engine::Key::D, true);
    for (int i = 0; i < 600 && !log.Contains(engine::LogLevel::Info, "game ended"); ++i)
        Frame();
    engine::InputSystem::QueueKey(engine::Key::D, false);
    ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "game ended"));
    const auto metres = static_cast<int64_t>(ScoreTracker::Instance->currentScore);
    ASSERT_GT(metres, 0);
    engine::LeaderboardPage page = Board();  // the submit is answered off the frame, by now
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Score uploaded with True"));
    ASSERT_TRUE(page.localPlayer);
    EXPECT_EQ(page.localPlayer->score, metres);
    Frame();
    EXPECT_TRUE(Shown("Interface/Content/Leaderboard/Board"));
    EXPECT_THAT(
        Object("Interface/Content/Leaderboard/Board/Text").GetComponent<engine::Text>()->text,
        ::testing::HasSubstr("1. Ada  " + std::to_string(metres) + " m"));
    // Events reach the file on the service's own thread.
    auto* analytics = dynamic_cast<engine::DesktopAnalytics*>(&engine::AnalyticsService::Shared());
    ASSERT_NE(analytics, nullptr);
    analytics->Flush();
    EXPECT_THAT(engine::test::ReadFile(world.DataFolder() / "analytics.jsonl"),
                ::testing::HasSubstr("\"event\":\"run_end\""));

    // A day later: no terms, no prompt yet, and the reminder moves to three days from now.
    engine::WallClock::Advance(24h);
    Launch();
    EXPECT_FALSE(Shown("Interface/Content/Terms"));
    EXPECT_FALSE(Shown("Interface/Content/Rate Me"));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].notification.fireTime,
              engine::WallClock::Now() + 24h * Reminder().delay);
    EXPECT_EQ(Board().localPlayer->score, metres);  // the board outlives the launch

    // Three and a half days after the first launch the prompt is due; the reminder, still
    // pending, is pushed back again without ever having been shown.
    engine::WallClock::Advance(60h);
    Launch();
    EXPECT_TRUE(Shown("Interface/Content/Rate Me"));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_FALSE(Pending()[0].delivered);
    EXPECT_EQ(Pending()[0].notification.fireTime,
              engine::WallClock::Now() + 24h * Reminder().delay);
    EXPECT_FALSE(log.ContainsText("Notification: "));
    Tap("Interface/Content/Rate Me/Card/Later");
    EXPECT_FALSE(Shown("Interface/Content/Rate Me"));
    EXPECT_EQ(MobileGameSystems::Menus::RateMePopUp::ParseMoment(
                  store.GetString(MobileGameSystems::Menus::RateMePopUp::kReminderKey)),
              engine::ToDateTime(engine::WallClock::Now()));
}

}  // namespace
