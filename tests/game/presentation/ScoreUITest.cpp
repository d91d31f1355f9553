/*
 * Checks the score readout: the texts it shows between and during runs, the flag that chooses
 * between them, and the rocking of its object. Scores are written straight into the run's score
 * tracker, and the scene is stepped so that the readout picks them up. The rocking is a routine
 * started and stopped by ToggleRotation, whose handle the tests compare to see that no second one
 * starts.
 */
#include <gtest/gtest.h>

#include "game/presentation/ScoreUI.h"
#include "game/presentation/UserInterfaceManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

namespace {
struct Readout : ::testing::Test {
    test::ScopedDataDir data;
    test::RunScene run;
    ScoreUI* ui = nullptr;
    engine::Text* main = nullptr;
    engine::Text* secondary = nullptr;
    void SetUp() override {
        engine::SceneObject& o = run.scene.CreateObject("ScoreUI");
        main = &run.scene.CreateObject("Main", &o).AddComponent<engine::Text>();
        secondary = &run.scene.CreateObject("High", &o).AddComponent<engine::Text>();
        ui = &o.AddComponent<ScoreUI>();
        ui->text = main;
        ui->highscoreText = secondary;
    }
    // The signed form turns a tilt such as 352 degrees into -8, so that swings to either side of
    // the centre can be compared with zero.
    float Tilt() const { return engine::SignedAngle(ui->sceneObject().LocalEulerAngles().z); }
};
}  // namespace

TEST_F(Readout, ShowsTheHighScoreBetweenRunsAndTheDistanceWhileDriving) {
    struct Case {
        bool playing;
        float score, high;
        const char* main;
        const char* secondary;
    };
    // Values are cut and not rounded: 57.3 shows as 57 and 99.6 as 99. Between runs the main text
    // carries the high score and the second text is empty.
    for (const Case& c :
         {Case{false, 0, 0, "High Score\n0m", ""}, Case{false, 3, 57.3f, "High Score\n57m", ""},
          Case{true, 0, 0, "0m", "0 m"}, Case{true, 12.9f, 57.3f, "12m", "57 m"},
          Case{true, 99.6f, 0, "99m", "0 m"}}) {
        ui->playing = c.playing;
        run.score->currentScore = c.score;
        run.score->currentHighScore = c.high;
        run.Steps(2);  // the first pass also holds the readout's first frame
        EXPECT_EQ(main->text, c.main);
        EXPECT_EQ(secondary->text, c.secondary);
    }
}

TEST_F(Readout, PlayingFlipsOnEveryPlayAndReset) {
    run.game->PlayGame();
    EXPECT_TRUE(ui->playing);
    run.game->PlayGame();
    EXPECT_FALSE(ui->playing) << "two plays without a reset flip it back";
    run.game->ResetGame();
    EXPECT_TRUE(ui->playing);
}

TEST_F(Readout, RockingStartsOnceFromTheCentreAndStopsToZero) {
    ui->ToggleRotation(false);  // nothing running: still resets the tilt
    EXPECT_EQ(Tilt(), 0.0f);
    ui->ToggleRotation(true);
    const engine::RoutineHandle first = ui->textRotation;
    ui->ToggleRotation(true);
    EXPECT_EQ(ui->textRotation, first) << "one rocking routine at a time";
    run.Steps(30);
    const float t1 = Tilt();
    EXPECT_GT(t1, 0.0f) << "swings forward first";
    float lowest = 0, highest = 0;
    // 600 steps are enough for the swing to reach both of its ends, which are not quite
    // symmetrical: -8 and about 7.9.
    for (int i = 0; i < 600; ++i) {
        run.Steps(1);
        lowest = std::min(lowest, Tilt());
        highest = std::max(highest, Tilt());
    }
    EXPECT_NEAR(lowest, -8.0f, 0.2f);
    EXPECT_NEAR(highest, 7.9f, 0.2f);

    ui->ToggleRotation(false);
    EXPECT_FALSE(first.Running());
    EXPECT_EQ(Tilt(), 0.0f);
    ui->ToggleRotation(true);
    run.Steps(5);
    EXPECT_GT(Tilt(), 0.0f) << "a new swing starts at the centre and moves forward";
}

TEST_F(Readout, TheSpeedToggleEventDrivesTheRocking) {
    // Nothing links this manager to the readout, so the readout has to hear the toggle through the
    // event.
    run.scene.CreateObject("UI").AddComponent<UserInterfaceManager>();
    UserInterfaceManager::Instance->ToggleScoreRotation(true);
    EXPECT_TRUE(ui->textRotation.Running());
    UserInterfaceManager::Instance->ToggleScoreRotation(false);
    EXPECT_FALSE(ui->textRotation.Running());
}
