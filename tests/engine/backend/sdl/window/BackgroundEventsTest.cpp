// A trip to the background as a phone's system reports it, through a real window's event queue:
// SDL's will-enter-background freezes the run under the pause panel, holds the sound and writes
// the settings; did-enter-foreground lands back in the pause panel, never straight into play.
// Runs in a real window (under a virtual display in the suite); skipped without one.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PersistentData.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "tests/support/DataDir.h"

namespace {

using engine::sdl::Window;

class BackgroundEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = Window::Open({}, why);
        if (!window_) GTEST_SKIP() << "no window: " << why;
        engine::InputSystem::Reset();
        AppOptions options;
        options.autoplay = true;
        options.fixedDt = true;
        options.seed = 3;
        app_ = std::make_unique<GameApp>(options);
        app_->SetFrontend([this] { window_->PumpEvents(); }, {});
        Frames(120);  // the run is under way
    }

    void TearDown() override {
        app_.reset();
        engine::AppLifecycle::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::InputSystem::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app_->RunFrame(AppOptions::kFixedDt);
    }

    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    engine::Vector3 Car() const {
        return app_->scene().FindComponent<PlayerController>()->sceneObject().Position();
    }

    test::ScopedDataDir data_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(BackgroundEvents, AwayFreezesTheRunAndBackLandsInThePausePanel) {
    const engine::SceneObject* panel = app_->scene().Find("Interface/Content/Pause Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeSelf());
    ASSERT_GT(engine::Time::TimeScale(), 0.0f);
    const std::filesystem::path settings = engine::PersistentDataPath() / "settings.json";
    std::filesystem::remove(settings);

    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Frames(1);
    const engine::Vector3 at = Car();
    EXPECT_TRUE(engine::AudioSystem::FocusPaused()) << "sound is held while away";
    EXPECT_TRUE(std::filesystem::exists(settings)) << "the settings were written on the way out";
    Frames(30);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(panel->activeSelf());

    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    Frames(60);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "back in the pause panel, not in play";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Car(), at) << "the car moved while away or after coming back";
    EXPECT_FALSE(engine::AudioSystem::FocusPaused()) << "sound is allowed again";
}

}  // namespace
