// A trip to the background in the real game: away, the run freezes with the pause panel open;
// back, it stays there until the player resumes, never straight into play.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

TEST(BackgroundTrip, ComingBackLandsInThePausePanelWithTheCarWhereItWas) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    {
        GameApp app(test::HeadlessAutoplay(3));
        app.RunHeadless(120);
        auto car = [&] {
            return app.scene().FindComponent<PlayerController>()->sceneObject().Position();
        };
        const engine::SceneObject* panel = app.scene().Find("Interface/Content/Pause Panel");
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->activeSelf());
        ASSERT_GT(engine::Time::TimeScale(), 0.0f);

        engine::AppLifecycle::EnterBackground();
        const engine::Vector3 at = car();
        app.RunHeadless(30);
        engine::AppLifecycle::EnterForeground();
        app.RunHeadless(60);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(car(), at) << "the car moved while away or after coming back";
        EXPECT_FALSE(engine::AudioSystem::FocusPaused()) << "sound is allowed again";
    }
    engine::AppLifecycle::Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::InputSystem::Reset();
}

}  // namespace
