/*
 * Plays complete runs through the game, score and save managers and checks the events, score
 * goals, stored high score and time scale that result. Most tests step a run scene that records
 * events as strings in order, and a scoped data directory holds the settings store they write to.
 * Reopening the shared store stands for a restart of the process, so what is read afterwards has
 * to come from disk. The manager and pause tests build a bare scene instead.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/run/Pause.h"
#include "game/run/SceneManagers.h"
#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

using Events = std::vector<std::string>;

// A whole cycle: start, play, end, reset, play again, then a relaunch over the same store.
TEST(RunCycle, EventsGoalsAndHighScoreAcrossARelaunch) {
    test::ScopedDataDir data;
    float best = 0;
    {
        test::RunScene run;
        run.Steps(1);
        EXPECT_EQ(run.events, (Events{"start"}));
        EXPECT_EQ(run.score->currentHighScore, 0.0f) << "first launch";

        // A step is 0.02 s, so 50 units per second give 1 point per step and 310 steps give 310.
        // That passes 75, 150 and 300 and leaves 600 as the next goal.
        run.body->SetVelocity({3, 0, 50});  // 1 unit of z per step; x adds nothing
        run.game->PlayGame();
        run.Steps(310);
        EXPECT_EQ(run.events, (Events{"start", "play", "goal 75", "goal 150", "goal 300"}));
        EXPECT_NEAR(run.score->currentScore, 310.0f, 0.01f);
        EXPECT_EQ(run.score->CurrentScoreGoal(), 600.0);

        run.game->EndGame();
        run.Steps(5);
        EXPECT_NEAR(run.score->currentScore, 310.0f, 0.01f) << "no scoring after the end";
        // The default coin bonus is 5 points, added whether or not a run is being scored.
        run.score->CoinCollect();
        EXPECT_NEAR(run.score->currentScore, 315.0f, 0.01f) << "a coin counts while not scoring";
        run.score->SetHighScore();
        // Taken from the score itself, as the summed steps are only close to 315 and the checks
        // below compare exactly.
        best = run.score->currentScore;
        EXPECT_EQ(run.events.back(), fmt::format("high {}", best));
        EXPECT_EQ(engine::SettingsStore::Shared().GetFloat("highScore"), best);

        run.game->ResetGame();
        EXPECT_EQ(run.events.back(), "reset");
        EXPECT_EQ(run.score->currentScore, 0.0f);
        EXPECT_EQ(run.score->CurrentScoreGoal(), 75.0);

        run.events.clear();
        run.game->PlayGame();
        run.Steps(80);
        EXPECT_EQ(run.events, (Events{"play", "goal 75"})) << "the goals start again at 75";
        run.game->EndGame();
        run.score->currentScore = best;  // an equal score is not a high score
        run.score->SetHighScore();
        // SetHighScore raised no event, so the end of the run is still the last one.
        EXPECT_EQ(run.events.back(), "end");
    }
    // The first scene must be gone by now, which is why it has a scope of its own.
    engine::SettingsStore::ReopenShared();  // the process ends; the file is all that is left
    test::RunScene relaunched;
    relaunched.Steps(1);
    EXPECT_EQ(relaunched.score->currentHighScore, best);
    EXPECT_EQ(relaunched.events, (Events{"start"})) << "OnGameStart once per scene load";
}

TEST(RunCycle, ACoinBonusJumpingOverSeveralGoalsPassesThemOnConsecutiveSteps) {
    test::ScopedDataDir data;
    test::RunScene run(/*coinBonus=*/400);
    run.Steps(1);
    run.score->CoinCollect();
    // One goal is passed per step even though the score is already 400, so 150 and 300 need the
    // two steps that follow. Goals are checked without PlayGame.
    run.Steps(1);
    EXPECT_EQ(run.events.back(), "goal 75");
    run.Steps(2);
    EXPECT_EQ(run.events, (Events{"start", "goal 75", "goal 150", "goal 300"}));
    run.Steps(3);
    EXPECT_EQ(run.events.size(), 4u) << "400 is below the next goal, 600";
}

TEST(RunCycle, NegativeForwardVelocityLowersTheScore) {
    test::ScopedDataDir data;
    test::RunScene run;
    run.Steps(1);
    run.game->PlayGame();
    run.body->SetVelocity({0, 0, -50});
    run.Steps(3);
    // Three steps of 0.02 s at -50 give -3; the score is not held at zero.
    EXPECT_NEAR(run.score->currentScore, -3.0f, 1e-4f);
    EXPECT_NEAR(run.score->modifier, -50.0f, 1e-6f);
}

TEST(SaveLoadManager, NeverReplacesAHigherStoredScore) {
    test::ScopedDataDir data;
    test::RunScene run;
    auto* save = SaveLoadManager::Instance.Get();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->LoadHighScore(), 0.0f);
    save->SaveHighScore(10);
    EXPECT_EQ(save->LoadHighScore(), 10.0f);
    save->SaveHighScore(12);
    // 10 is lower than the stored 12 and must be ignored.
    save->SaveHighScore(10);
    EXPECT_EQ(save->LoadHighScore(), 12.0f);
    engine::SettingsStore::ReopenShared();
    EXPECT_EQ(save->LoadHighScore(), 12.0f) << "written to disk at once";
}

TEST(GameManager, WithoutSubscribersPlayGameOnlyLogs) {
    engine::Scene scene;
    auto& gm = scene.CreateObject("GM").AddComponent<GameManager>();
    engine::LogCapture log;
    gm.PlayGame();
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayGame"));
}

TEST(GameManager, ASecondManagerDestroysItsOwnObject) {
    engine::Scene scene;
    auto& first = scene.CreateObject("GM1").AddComponent<GameManager>();
    engine::SceneObject& second = scene.CreateObject("GM2");
    // A second component on the duplicate's object shows that the whole object goes, not just the
    // extra manager.
    second.AddComponent<LevelManager>();
    second.AddComponent<GameManager>();
    // The reference does not keep the object alive; it turns false once the object is destroyed.
    engine::Ref<engine::SceneObject> secondRef(&second);
    int starts = 0;
    const auto token = GameManager::OnGameStart.Subscribe([&] { ++starts; });
    scene.RunFrame(0.02f);
    GameManager::OnGameStart.Unsubscribe(token);
    EXPECT_EQ(GameManager::Instance.Get(), &first);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(starts, 1) << "the duplicate takes no further part";
}

TEST(Pause, PauseOnStartFreezesUntilResumeWhichRestoresExactlyOne) {
    engine::Scene scene;
    auto& pause = scene.CreateObject("Pause").AddComponent<Pause>();
    pause.SetPauseOnStart(true);
    auto& body = scene.CreateObject("Body").AddComponent<engine::RigidBody>();
    body.SetVelocity({0, 0, 1});
    for (int i = 0; i < 10; ++i)
        scene.RunFrame(0.02f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The first frame's physics step comes before the first-frame calls; none after that.
    EXPECT_NEAR(body.sceneObject().Position().z, 0.02f, 1e-6f);

    // Resuming sets the scale to 1 and does not bring back the 0.5 in force before the pause. The
    // next frame then moves the body one full step, from 0.02 to 0.04.
    engine::Time::SetTimeScale(0.5f);
    pause.PauseGame();
    pause.ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    scene.RunFrame(0.02f);
    EXPECT_NEAR(body.sceneObject().Position().z, 0.04f, 1e-6f);
}
