/*
 * Lets the autopilot play the built game scene at 60 frames per second and checks, by log lines
 * and the car's position, that it starts a run, weaves and recovers from a crash. The fixture
 * hooks the pilot into the scene's input step, so running frames is enough to make it act.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Autopilot.h"
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "game/player/PlayerController.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

class AutopilotTest : public ::testing::Test {
protected:
    AutopilotTest() {
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
        scene.SetInputStep([this] { pilot.Step(scene); });
        BuildGameScene(scene, Driver::Machine);
        car = scene.FindComponent<PlayerController>();
    }
    ~AutopilotTest() override { engine::InputSystem::Reset(); }

    void Seconds(float s) {
        // Rounds to the nearest frame, since a product just under a whole number would otherwise
        // lose one: 0.95 s is 57 frames, 0.1 s is 6.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            scene.RunFrame(1.0f / 60.0f);
    }

    test::ScopedDataDir data;
    engine::LogCapture log;
    engine::Scene scene;
    Autopilot pilot;
    PlayerController* car = nullptr;
};

TEST_F(AutopilotTest, PressesAKeyAfterOneSecondToStartTheRun) {
    // 57 frames stop just short of one second; the 6 below carry the run past it.
    Seconds(0.95f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "PlayGame"));
    EXPECT_EQ(pilot.presses(), 0);
    Seconds(0.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayGame"));
    EXPECT_TRUE(car->playerActive);
}

TEST_F(AutopilotTest, WeavesAboutTheMiddleOfAnOpenRoad) {
    auto* track = scene.FindComponent<SectionManager>();
    track->ClearSpawned();
    // With the manager gone too, no new sections replace the cleared ones.
    scene.Destroy(track->sceneObject());
    float minX = 0, maxX = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        scene.RunFrame(1.0f / 60.0f);
        const float x = car->sceneObject().Position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    EXPECT_TRUE(car->playerActive);
    // That is 450 m, or 25 of the 30 seconds at 18 m/s, which leaves room for the wait at the
    // start and the weaving.
    EXPECT_GT(car->sceneObject().Position().z, 25 * 18.0f) << "it drives on, mostly forward";
    EXPECT_LT(minX, -1.0f) << "it steers both ways";
    EXPECT_GT(maxX, 1.0f);
    EXPECT_GT(minX, -4.0f) << "and stays clear of where the walls would be, at x = -6 and 6";
    EXPECT_LT(maxX, 4.0f);
    EXPECT_GT(pilot.presses(), 4);
}

TEST_F(AutopilotTest, AfterACrashItTapsItsWayIntoTheNextRun) {
    Seconds(3.0f);
    ASSERT_TRUE(car->playerActive);
    car->EndGame();  // as the hit detection does on a wall
    // The count (about 2 s), a tap to reset, the fade (2 s), a tap to play: taps come every 2 s.
    for (int i = 0; i < 12 * 60 && log.Count(engine::LogLevel::Info, "PlayGame") < 2; ++i)
        scene.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game Reset"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "PlayGame"), 2);
    EXPECT_TRUE(car->playerActive);
}

}  // namespace
