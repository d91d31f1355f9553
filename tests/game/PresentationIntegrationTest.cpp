// The interface answering a run: crash, the count (played out or skipped), the fade, the
// rebuilt car and track behind the cover, the buttons back, and the next run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "tests/support/DataDir.h"
#include "tests/support/PresentationScene.h"

namespace {

// Records the three events that mark the end of a run, with entries[i] raised at times[i]. The
// handlers capture this, so a Journal must stay where it was built.
struct Journal {
    std::vector<std::string> entries;
    std::vector<double> times;
    uint64_t t[3];
    Journal() {
        auto note = [this](const char* what) {
            entries.push_back(what);
            times.push_back(engine::Time::Now());
        };
        t[0] = ScoreTickerBehaviour::OnTickerFinished.Subscribe([note] { note("finished"); });
        t[1] = GameManager::OnGameReset.Subscribe([note] { note("reset"); });
        t[2] = UserInterfaceManager::OnFadeComplete.Subscribe([note] { note("fade complete"); });
    }
    // The events are static and outlive the test. A handler left subscribed would write into a
    // destroyed Journal.
    ~Journal() {
        ScoreTickerBehaviour::OnTickerFinished.Unsubscribe(t[0]);
        GameManager::OnGameReset.Unsubscribe(t[1]);
        UserInterfaceManager::OnFadeComplete.Unsubscribe(t[2]);
    }
};

// Leaves the scene just after the crash, with the count still to finish. It expects a new scene
// with no saved high score, as the "0m" readout shows.
void PlayToTheCrash(test::PresentationScene& s) {
    s.Frames(2);
    EXPECT_EQ(s.readout->text->text, "High Score\n0m");
    s.Tap();
    EXPECT_FALSE(s.left->IsOpen());
    EXPECT_FALSE(s.right->IsOpen());
    EXPECT_EQ(s.drivingCamera->priority, 10);
    s.FramesUntil([&] { return s.score->currentScore >= 60.0f; }, 1000);
    // The readout drops the fraction, so a score of 60.7 reads "60m".
    EXPECT_EQ(s.readout->text->text, fmt::format("{}m", static_cast<int>(s.score->currentScore)));
    s.Block(5);
    s.FramesUntil([&] { return !s.car->playerActive; }, 100);
}

// Expects a Journal that holds just "finished". The ASSERT lines return from this helper alone, so
// the calling test carries on after a failure here.
void ExpectResetAndNextRun(test::PresentationScene& s, Journal& j) {
    s.Tap();  // asks for a new run
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished", "reset"));
    EXPECT_EQ(s.startCamera->priority, 10);
    s.FramesUntil([&] { return s.black->color.a >= 1.0f; }, 100);
    EXPECT_LE(engine::Time::Now() - j.times[1], 0.6) << "opaque about 0.5 s after the reset";
    EXPECT_FALSE(s.left->IsOpen()) << "still covered";
    s.FramesUntil([&] { return j.entries.size() == 3; }, 200);
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished", "reset", "fade complete"));
    // Measured from the reset, not from the moment the screen turned black. Black by about 0.5 s
    // and complete at 2 s leaves about 1.5 s under full cover.
    EXPECT_NEAR(j.times[2] - j.times[1], 2.0, 0.021);
    // Behind the cover: the car at its start pose, a fresh track, the buttons back.
    EXPECT_EQ(s.car->sceneObject().Position(), engine::Vector3(0.0f));
    EXPECT_EQ(s.car->currentAngle, 0.0f);
    EXPECT_EQ(s.track->currentDifficulty, 1);
    // The new track starts 40 units behind the car, which is back at the origin.
    EXPECT_EQ(s.track->SpawnedSections().front()->sceneObject().Position().z, -40);
    EXPECT_TRUE(s.left->IsOpen());
    EXPECT_TRUE(s.right->IsOpen());
    // The cover may have begun to lift in this frame, so nearly opaque is enough.
    EXPECT_GE(s.black->color.a, 0.9f);
    s.FramesUntil([&] { return s.black->color.a <= 0.0f; }, 100);
    s.Frames(2);
    EXPECT_EQ(s.readout->text->text,
              fmt::format("High Score\n{}m", static_cast<int>(s.score->currentHighScore)));

    s.Tap();
    EXPECT_TRUE(s.car->playerActive) << "the next press plays again";
    s.Frames(20);
    EXPECT_GT(s.car->sceneObject().Position().z, 1.0f);
}

}  // namespace

TEST(PresentationIntegration, CrashCountFadeAndPlayAgain) {
    // Declared before the scene so that it is destroyed after it, and the scene has its own data
    // directory for its whole life.
    test::ScopedDataDir data;
    engine::Random::Seed(11);
    test::PresentationScene s;
    // Declared after the scene, so it unsubscribes before the scene is torn down.
    Journal j;
    PlayToTheCrash(s);
    // Read right after the crash, so the ticker is compared with the score of this run.
    const int endScore = static_cast<int>(s.score->currentScore);
    s.FramesUntil([&] { return !j.entries.empty(); }, 400);
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished"));
    EXPECT_EQ(s.tickerText->text, std::to_string(endScore));
    EXPECT_EQ(s.score->currentHighScore, s.score->currentScore) << "the first run is the best";
    EXPECT_EQ(s.ticker->stars[0]->fillingStar->localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(s.ticker->stars[1]->fillingStar->localScale(), engine::Vector3(1.0f));
    ExpectResetAndNextRun(s, j);
}

TEST(PresentationIntegration, APressSkipsTheCount) {
    test::ScopedDataDir data;
    engine::Random::Seed(12);
    test::PresentationScene s;
    Journal j;
    PlayToTheCrash(s);
    s.Frames(10);  // the count is under way
    // Guards the case itself: if the count had already finished, the next press would ask for a
    // reset instead of skipping.
    ASSERT_TRUE(j.entries.empty());
    s.Tap();  // skips: the same press does not also reset
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished"));
    // Skipping must jump to the final number, not leave the text where the count was interrupted.
    EXPECT_EQ(s.tickerText->text, std::to_string(static_cast<int>(s.score->currentScore)));
    ExpectResetAndNextRun(s, j);
}
