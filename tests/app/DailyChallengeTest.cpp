// The daily challenge in the real game scene on a day the test sets: the Daily button's run
// goes to the day's board, the day pays once, the reset brings back the random track, and old
// days' boards are trimmed.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/WallClock.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyTrack.h"
#include "game/player/PlayerController.h"
#include "game/progression/CoinWallet.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "mobile/liveops/ReceiveDateTime.h"
#include "tests/support/Clicks.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/StoredLeaderboard.h"

namespace {

// Midday, so moving the clock on by 24 hours lands at noon on 5 January, well away from either
// date's edge.
const engine::DateTime kNoon =
    *engine::DateTime::FromDate(2027, 1, 4, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class DailyChallengeTest : public ::testing::Test {
protected:
    // The clock is set before any GameApp exists; each test calls Launch itself, so it can prepare
    // boards first.
    DailyChallengeTest() {
        engine::WallClock::Set(engine::ToWallTime(kNoon));
        MobileGameSystems::LiveOps::ReceiveDateTime::Reset();
        engine::InputSystem::Reset();
    }
    ~DailyChallengeTest() override {
        // The app goes first, so it never runs its teardown on the real clock.
        app_.reset();
        engine::WallClock::Reset();
        engine::InputSystem::Reset();
    }
    void Launch() {
        // Destroys the old app before the new one is built; the assignment alone would build the
        // new one while the old still lived. The data folder belongs to the fixture and outlasts
        // both, so a second Launch acts as a relaunch with the same saves.
        app_.reset();
        app_ = std::make_unique<GameApp>(test::HeadlessGame(5));
        app_->RunHeadless(2);
    }
    DailyChallenge& Daily() { return *app_->scene().FindComponent<DailyChallenge>(); }
    SectionManager& Track() { return *app_->scene().FindComponent<SectionManager>(); }
    int32_t Coins() { return app_->scene().FindComponent<CoinWallet>()->coins->Count(); }
    void Run(float metres) {
        GameManager::Instance->PlayGame();
        app_->RunHeadless(5);
        // Set after the driven frames and directly before EndGame, so no frame can add distance
        // and the run ends on exactly this score.
        ScoreTracker::Instance->currentScore = metres;
        GameManager::Instance->EndGame();
        app_->RunHeadless(5);
        GameManager::Instance->ResetGame();
        app_->RunHeadless(150);  // the fade to black and back: the start screen again
    }
    // The local player's best on `board`, if any.
    static std::optional<int64_t> Best(const std::string& board) {
        std::optional<int64_t> best;
        engine::LeaderboardService& boards = engine::LeaderboardService::Shared();
        // Asks for no top entries, as only the local player's own is read. The callback writes to
        // a local variable by reference, so Settle has to come before the return.
        boards.LoadScores(board, 0, [&](const engine::LeaderboardPage& page) {
            if (page.localPlayer) best = page.localPlayer->score;
        });
        boards.Settle();  // the board answers on its own thread
        return best;
    }

    // Declared before app_, so the folder is made first and removed last.
    test::ScopedDataDir data;
    std::unique_ptr<GameApp> app_;
};

TEST_F(DailyChallengeTest, ADailyRunCountsOnTheDaysBoardAndTheDayPaysOnce) {
    if (!test::kStoredLeaderboard) GTEST_SKIP() << test::kNoStoredLeaderboard;
    Launch();
    const int32_t before = Coins();
    const int32_t pay = Daily().pay;
    // With a pay of 0 the coin checks below would pass without proving anything.
    ASSERT_GT(pay, 0);

    Run(300.0f);
    EXPECT_FALSE(Best("daily-2027-01-04")) << "a run not started from Daily is not the day's";
    EXPECT_EQ(Coins(), before);

    EXPECT_EQ(Daily().label->text, fmt::format("Daily\n+{} coins today", pay));
    Daily().PlayDaily();
    EXPECT_EQ(Track().TrackSeed(), DailySeed(kNoon.Date()));
    // The board takes whole metres: 212.7 is stored as 212, with the fraction dropped rather than
    // rounded.
    Run(212.7f);
    EXPECT_EQ(Best("daily-2027-01-04"), 212);
    EXPECT_EQ(Coins(), before + pay);
    EXPECT_EQ(Track().TrackSeed(), std::nullopt) << "the reset brings the random track back";
    engine::LeaderboardService::Shared().Settle();  // the button's read of the board answered
    EXPECT_NE(Daily().label->text.find("best 212 m"), std::string::npos) << Daily().label->text;

    Daily().PlayDaily();
    // Shorter than the 212 already there, so it must change neither the board nor the coins.
    Run(150.0f);
    EXPECT_EQ(Best("daily-2027-01-04"), 212) << "the day's best counts";
    EXPECT_EQ(Coins(), before + pay) << "the day pays once";

    Launch();  // a relaunch remembers the day was paid: it is saved with the coins
    EXPECT_EQ(Coins(), before + pay);
    Daily().PlayDaily();
    // Beats the day's best after the relaunch, which shows that the board still improves although
    // the pay is spent.
    Run(400.0f);
    EXPECT_EQ(Coins(), before + pay);
    EXPECT_EQ(Best("daily-2027-01-04"), 400);

    engine::WallClock::Advance(std::chrono::hours(24));
    Launch();
    Daily().PlayDaily();
    EXPECT_EQ(Track().TrackSeed(), DailySeed(kNoon.Date().AddDays(1)));
    Run(90.0f);
    EXPECT_EQ(Best("daily-2027-01-05"), 90);
    // Two paid days in all: one pay for 4 January and one for 5 January, however many runs each
    // had.
    EXPECT_EQ(Coins(), before + 2 * pay) << "a new day pays again";
}

TEST_F(DailyChallengeTest, TheButtonLaysTheDaysTrackAndShowsOnTheStartScreenOnly) {
    Launch();
    test::Clicks click(app_->scene());
    click.On("Interface/Content/Terms/Card/Accept");
    click.On("Interface/Content/Daily/Daily Button");
    EXPECT_EQ(Track().TrackSeed(), DailySeed(kNoon.Date()));
    EXPECT_FALSE(app_->scene().FindComponent<PlayerController>()->playerActive)
        << "the click lays the track; the player's steer starts the run";
    GameManager::Instance->PlayGame();
    app_->RunHeadless(2);
    EXPECT_FALSE(Daily().button->activeSelf()) << "not during a run";
    GameManager::Instance->EndGame();
    app_->RunHeadless(2);
    EXPECT_FALSE(Daily().button->activeSelf()) << "not over the end screen";
    GameManager::Instance->ResetGame();
    // Long enough for the fade, after which the button must be back.
    app_->RunHeadless(150);
    EXPECT_TRUE(Daily().button->activeSelf()) << "back on the start screen";
}

TEST_F(DailyChallengeTest, ADayBoardIsKeptThirtyDaysThenTrimmed) {
    if (!test::kStoredLeaderboard) GTEST_SKIP() << test::kNoStoredLeaderboard;
    {
        // Old boards are filled before Launch, so the launch finds them already there. From 4
        // December to 4 January is 27 + 4 = 31 days, and from 5 December it is 30, which puts the
        // two boards on either side of the limit.
        auto& boards = engine::LeaderboardService::Shared();
        boards.SignInSilently(nullptr);
        for (const char* board : {"daily-2026-12-04", "daily-2026-12-05", "daily-2027-01-03"})
            boards.SubmitScore(board, 10, nullptr);
    }
    Launch();
    EXPECT_FALSE(Best("daily-2026-12-04")) << "31 days old";
    EXPECT_EQ(Best("daily-2026-12-05"), 10) << "30 days old";
    EXPECT_EQ(Best("daily-2027-01-03"), 10);
}

}  // namespace
