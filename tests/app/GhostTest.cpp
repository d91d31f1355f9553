// The daily ghost: the best attempt of the day replayed through the car's own driving step
// ends where the attempt ended, to the bit; its file is bounded, refused when made with other
// content, and set aside when damaged.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyTrack.h"
#include "game/daily/GhostCar.h"
#include "game/daily/GhostRecording.h"
#include "game/player/PlayerController.h"
#include "game/run/GameManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

// Tests the ghost at two levels. One test lets the autopilot crash in the full game, then has the
// next attempt race the recording and compares where the two ended. The others fill a
// GhostRecording by hand to exercise saving, loading and the limits on its size. File and Text
// reach the stored recording in a data directory that each test gets anew.
class GhostTest : public ::testing::Test {
protected:
    GhostTest() { engine::InputSystem::Reset(); }
    ~GhostTest() override { engine::InputSystem::Reset(); }
    std::filesystem::path File() const { return data.Path() / "daily-ghost"; }
    // Reads the file afresh on each call; a missing file gives an empty string.
    std::string Text() const {
        std::ifstream in(File());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::ScopedDataDir data;
};

TEST_F(GhostTest, TheDaysBestAttemptReplayedAsAGhostEndsWhereItEndedBitForBit) {
    // The autopilot drives the day's track run after run; each crash is an attempt.
    AppOptions options = test::HeadlessAutoplay(4);
    // A fixed date keeps the test independent of the day on which it runs.
    options.daily = ParseDailyDate("2027-01-04");
    GameApp app(options);
    std::optional<engine::Vector3> crashedAt;
    const PlayerController* car = app.scene().FindComponent<PlayerController>();
    const auto token = GameManager::OnGameEnd.Subscribe([&] {
        // Only the first end is kept, because the autopilot goes on to further attempts. The
        // position is taken inside the event, before the next attempt can move the car.
        if (!crashedAt) crashedAt = car->sceneObject().Position();
    });
    for (int frame = 0; frame < 3000 && !crashedAt; ++frame)
        app.RunFrame(AppOptions::kFixedDt);
    // The callback refers to locals of this test, so it is removed before the first ASSERT that
    // could return early.
    GameManager::OnGameEnd.Unsubscribe(token);
    ASSERT_TRUE(crashedAt) << "the first attempt did not end";
    const DailyChallenge& daily = *app.scene().FindComponent<DailyChallenge>();
    ASSERT_TRUE(daily.Best());
    EXPECT_GT(daily.Best()->steps, 50);

    GhostCar& ghost = *app.scene().FindComponent<GhostCar>(true);
    EXPECT_EQ(ghost.sceneObject().GetComponentInChildren<engine::Collider>(true), nullptr)
        << "the ghost touches nothing";
    for (int frame = 0; frame < 3000 && !ghost.Finished(); ++frame)
        app.RunFrame(AppOptions::kFixedDt);
    ASSERT_TRUE(ghost.Finished()) << "the next attempt raced no ghost";
    app.RunFrame(AppOptions::kFixedDt);  // a step standing still, marked
    const engine::Vector3 end = ghost.sceneObject().Position();
    // Comparing bits is stricter than comparing floats, for which 0.0 and -0.0 are equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(end.x), std::bit_cast<uint32_t>(crashedAt->x));
    EXPECT_EQ(std::bit_cast<uint32_t>(end.z), std::bit_cast<uint32_t>(crashedAt->z));
    EXPECT_TRUE(ghost.MarkerShown()) << "a marker where the attempt crashed";

    std::string why;
    bool otherContent = false;
    const auto saved = GhostRecording::FromText(Text(), why, otherContent);
    ASSERT_TRUE(saved) << why;
    EXPECT_EQ(saved->endPosition, *crashedAt) << "the file keeps the attempt";
}

TEST_F(GhostTest, AFileOfOtherContentIsRefusedInOneLineAndADamagedOneSetAside) {
    GhostRecording g;
    g.day = "2027-01-04";
    // Ten steps with a single change of values, after the fifth.
    for (int i = 0; i < 10; ++i)
        g.Add({i < 5 ? 1.0f : -1.0f, 6, 18, 2.5f});
    ASSERT_TRUE(SaveGhost(File(), g));
    ASSERT_TRUE(LoadGhost(File(), "2027-01-04"));
    EXPECT_FALSE(LoadGhost(File(), "2027-01-05")) << "another day's ghost is not raced";

    std::string text = Text();
    // The 8 is the length of "content " with its space, so the index lands on the first character
    // of the value. Swapping in '0' or '1' always gives a different character and leaves the rest
    // of the file as it was.
    const auto at = text.find("content ") + 8;
    text[at] = text[at] == '0' ? '1' : '0';
    std::ofstream(File()) << text;
    {
        engine::LogCapture log;
        EXPECT_FALSE(LoadGhost(File(), "2027-01-04"));
        // The capture begins just before the load, so the one entry allowed here is the refusal
        // itself.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.ContainsText("recorded with other content"));
        EXPECT_TRUE(log.ContainsText("the day starts without a ghost"));
    }
    EXPECT_TRUE(std::filesystem::exists(File())) << "refused, not damaged: left in place";

    // The altered file is still in place, so a good one is written over it before the next case.
    ASSERT_TRUE(SaveGhost(File(), g));
    const std::string whole = Text();
    // Cuts the end off the last line while the lines before it stay whole. The temporary stream
    // closes at the end of the statement, so the load below sees the shortened file.
    std::ofstream(File(), std::ios::trunc) << whole.substr(0, whole.size() - 7);  // torn
    {
        engine::LogCapture log;
        EXPECT_FALSE(LoadGhost(File(), "2027-01-04"));
        EXPECT_TRUE(log.ContainsText("a damaged step")) << "the torn last line";
    }
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "daily-ghost.unreadable-1"));
}

TEST_F(GhostTest, AnAttemptTooLongToKeepIsNotKept) {
    GhostRecording g;
    // Identical steps add no changes, so only the limit on steps can be reached. Exactly kMaxSteps
    // are accepted; one more is refused and the whole recording is no longer kept.
    for (int i = 0; i < GhostRecording::kMaxSteps; ++i)
        ASSERT_TRUE(g.Add({0, 6, 18, 2.5f}));
    EXPECT_FALSE(g.Add({0, 6, 18, 2.5f}));
    EXPECT_FALSE(g.Kept());
    GhostRecording wiggly;
    // The first value alternates between -1 and 1, so every step differs from the one before and
    // the limit on changes is reached. The 0.5 below differs from both, which makes it one change
    // too many.
    for (size_t i = 0; i < GhostRecording::kMaxChanges; ++i)
        ASSERT_TRUE(wiggly.Add({i % 2 ? 1.0f : -1.0f, 6, 18, 2.5f}));
    EXPECT_FALSE(wiggly.Add({0.5f, 6, 18, 2.5f})) << "too many changes";
}

}  // namespace
