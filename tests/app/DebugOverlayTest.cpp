/*
 * Checks how the controller's flags map to a run state, then the overlay's text in a real scene as
 * a run begins. The text is rebuilt by each update, so the test changes the scene or the counts,
 * updates and compares the whole line.
 */
#include <gtest/gtest.h>

#include "app/DebugOverlay.h"
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"
#include "tests/support/DataDir.h"

namespace {

TEST(DebugOverlay, RunStateFollowsTheControllersFlags) {
    struct Case {
        bool active, controls, gameEnd;
        RunState state;
    };
    // The flags stand in the order active, controls, game end. With both of the last two set, the
    // crash wins over readiness.
    const Case cases[] = {
        {false, true, false, RunState::Ready},   {true, true, false, RunState::Driving},
        {false, false, true, RunState::Crashed}, {false, false, false, RunState::Resetting},
        {false, true, true, RunState::Crashed},  // a crash waits for its press, controls or not
    };
    for (const Case& c : cases) {
        PlayerController car;
        car.playerActive = c.active;
        car.playerControls = c.controls;
        car.gameEnd = c.gameEnd;
        EXPECT_EQ(RunStateOf(car), c.state) << c.active << c.controls << c.gameEnd;
    }
}

TEST(DebugOverlay, ShowsStateSpeedAndDifficulty) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    engine::Scene scene;
    BuildGameScene(scene, Driver::Machine);
    DebugOverlay overlay;

    overlay.Update(scene);
    EXPECT_EQ(overlay.Line(), "Ready   0 m/s   difficulty 1");

    // Set by hand to pass the first goal without driving that far.
    ScoreTracker::Instance->currentScore = 123.4f;
    scene.RunFrame(0.02f);
    // The press is queued and takes effect in the next frame, which starts the run.
    engine::InputSystem::QueueKey(engine::Key::D, true);
    scene.RunFrame(0.02f);
    overlay.Update(scene);
    EXPECT_EQ(overlay.Line(), "Driving   18 m/s   difficulty 2") << "123 m passed the goal of 75";

    // In a window: the frame before's draw calls and GL state changes.
    overlay.SetGpuCounts(6, 19);
    overlay.Update(scene);
    // The counts were absent from the lines above because none had been set.
    EXPECT_EQ(overlay.Line(), "Driving   18 m/s   difficulty 2   6 draw calls   19 state changes");
    engine::InputSystem::Reset();
}

}  // namespace
