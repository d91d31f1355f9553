/*
 * Checks how LeaderboardManager passes sign-in, score uploads and score reads to the shared
 * LeaderboardService, and what it logs on the way. The fixture gives each test a private data
 * folder and fresh services; one test then puts its own service in their place. Uploads are judged
 * by the captured log, reads by the values handed to the callback. Requests to the stored board
 * are settled before their results are checked.
 */
#include "mobile/services/LeaderboardManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"
#include "tests/support/LiveOpsWorld.h"
#include "tests/support/StoredLeaderboard.h"

namespace {

using engine::LogLevel;
using MobileGameSystems::LeaderboardManager;

class LeaderboardManagerTest : public ::testing::Test {
protected:
    std::vector<int64_t> ScoresOf(const std::string& board) {
        std::vector<int64_t> scores;
        // Gathers every call, so comparing with a one-element vector checks both the value and
        // that the callback ran once. Settle comes before the return because the callback writes
        // into this local.
        LeaderboardManager::GetPlayerScore(board, [&](int64_t s) { scores.push_back(s); });
        engine::LeaderboardService::Shared().Settle();
        return scores;
    }

    engine::test::EnvOverride name{"SKIDWAY_PLAYER_NAME", "Ada"};
    test::LiveOpsWorld world{"UTC0", *engine::DateTime::FromDate(2024, 5, 1)};
};

TEST_F(LeaderboardManagerTest, SignedInScoresAreSubmittedAndReadBack) {
    if (!test::kStoredLeaderboard) GTEST_SKIP() << test::kNoStoredLeaderboard;
    engine::LogCapture log;
    LeaderboardManager::SignInSilently();
    LeaderboardManager::SubmitScore(812, "high_scores");
    LeaderboardManager::SubmitScore(640, "high_scores");
    engine::LeaderboardService::Shared().Settle();
    // ElementsAre matches the whole log in order, so one extra line of any level fails the test.
    EXPECT_THAT(log.Entries(),
                ::testing::ElementsAre(
                    ::testing::Field(&engine::LogEntry::message, "Game Silent Sign in callback"),
                    ::testing::Field(&engine::LogEntry::message, "Signed in as: Ada"),
                    ::testing::Field(&engine::LogEntry::message, "Score uploaded with True"),
                    ::testing::Field(&engine::LogEntry::message, "Score uploaded with True")));
    // The later 640 was uploaded too but must not replace the higher 812.
    EXPECT_EQ(ScoresOf("high_scores"), std::vector<int64_t>{812});
    // A board that loads but holds no score of ours gives the no-score value, once.
    EXPECT_EQ(ScoresOf("other"), std::vector<int64_t>{LeaderboardManager::kNoScore});
    world.Relaunch();
    LeaderboardManager::SignInSilently();
    EXPECT_EQ(ScoresOf("high_scores"), std::vector<int64_t>{812});
}

TEST_F(LeaderboardManagerTest, WithoutSignInTheFailureIsLoggedAndNoScoreReturned) {
    engine::LogCapture log;
    LeaderboardManager::SubmitScore(5, "high_scores");
    // Nothing is settled first, so the refusal has to be logged before SubmitScore returns.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Score uploaded with False"));
    EXPECT_EQ(ScoresOf("high_scores"), std::vector<int64_t>{LeaderboardManager::kNoScore});
}

// A service that fails sign-in and answers every request twice.
class StutteringService : public engine::LeaderboardService {
public:
    void SignInSilently(std::function<void(bool)> done) override {
        done(false);
        done(false);
    }
    bool IsSignedIn() const override { return false; }
    std::string PlayerName() const override { return ""; }
    void SubmitScore(std::string_view, std::int64_t, std::function<void(bool)> done) override {
        // The two answers differ, so the log shows which one the manager used: the first gives
        // True.
        done(true);
        done(false);
    }
    void LoadScores(std::string_view, int,
                    std::function<void(const engine::LeaderboardPage&)> done) override {
        engine::LeaderboardPage page;
        page.ok = true;
        page.localPlayer = engine::LeaderboardEntry{"Ada", 7, 1};
        done(page);
        // The second page lacks the score of 7, so passing it on would add another value to the
        // list.
        done(engine::LeaderboardPage{});
    }
};

TEST_F(LeaderboardManagerTest, EachCallbackRunsOnceAndAFailedSignInLogsOneLine) {
    // Must come before the first manager call. The fixture's world drops this service again when
    // it is destroyed.
    engine::LeaderboardService::SetShared(std::make_unique<StutteringService>());
    engine::LogCapture log;
    LeaderboardManager::SignInSilently();
    LeaderboardManager::SubmitScore(7, "b");
    EXPECT_THAT(log.Entries(),
                ::testing::ElementsAre(
                    ::testing::Field(&engine::LogEntry::message, "Game Silent Sign in callback"),
                    ::testing::Field(&engine::LogEntry::message, "Score uploaded with True")));
    EXPECT_EQ(ScoresOf("b"), std::vector<int64_t>{7});
}

}  // namespace
