/*
 * Sends a headless autoplayed game to the background and back, and watches the car's position and
 * the time scale. The car is given time to get going first, so that standing still can be told
 * from not having started.
 */
#include <gtest/gtest.h>

#include "app/BackgroundPause.h"
#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "game/run/Pause.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

class BackgroundPauseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::InputSystem::Reset(); }
    // Lifecycle, time scale and input are global and outlast the app. The second test ends with
    // time stopped, which would freeze whatever runs next.
    void TearDown() override {
        engine::AppLifecycle::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::InputSystem::Reset();
    }
    float CarZ() {
        return app.scene().FindComponent<PlayerController>()->sceneObject().Position().z;
    }
    test::ScopedDataDir data;
    GameApp app{test::HeadlessAutoplay(3)};
};

TEST_F(BackgroundPauseTest, TheRunStandsStillWhileAwayAndGoesOnWhenBack) {
    app.RunHeadless(120);
    auto* guard = app.scene().FindComponent<BackgroundPause>();
    ASSERT_NE(guard, nullptr);
    const float before = CarZ();

    engine::AppLifecycle::EnterBackground();
    EXPECT_TRUE(guard->PausedTheRun());
    app.RunHeadless(60);
    // Compared exactly: a frozen run may not creep even slightly.
    EXPECT_EQ(CarZ(), before) << "the car moved while the game was in the background";

    engine::AppLifecycle::EnterForeground();
    EXPECT_FALSE(guard->PausedTheRun());
    app.RunHeadless(60);
    EXPECT_GT(CarZ(), before);
}

TEST_F(BackgroundPauseTest, APauseThePlayerChoseOutlastsTheTripToTheBackground) {
    app.RunHeadless(60);
    app.scene().FindComponent<Pause>()->PauseGame();
    engine::AppLifecycle::EnterBackground();
    engine::AppLifecycle::EnterForeground();
    // Coming back may lift the pause made for the trip, but not one that was there before.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

}  // namespace
