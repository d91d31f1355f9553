// Keys and the game's modal panels on a first launch: no key starts a run under the terms or
// the settings, and the back key pauses, closes the top panel, or asks before quitting.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "audio/SettingsPanel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "game/player/PlayerController.h"
#include "game/run/PauseControls.h"
#include "tests/support/DataDir.h"

namespace {

// Each test gets a freshly built scene, but input, lifecycle, screen and time scale are static and
// outlive it, so the fixture resets them around the test. The component pointers are borrowed from
// the scene and are valid only as long as it is.
class PanelKeysTest : public ::testing::Test {
protected:
    PanelKeysTest() {
        engine::InputSystem::Reset();
        engine::AppLifecycle::Reset();
        engine::Screen::SetSize(540, 960);
        engine::AudioSystem::SetBackend(nullptr);
        BuildGameScene(scene);
        car = scene.FindComponent<PlayerController>();
        settings = scene.FindComponent<SettingsPanel>();
        pause = scene.FindComponent<PauseControls>();
        Seconds(0.1f);
    }
    // A test can stop at a failed assertion while the run is paused, so the time scale is put back
    // to 1 here for the tests that follow.
    ~PanelKeysTest() override {
        engine::InputSystem::Reset();
        engine::AppLifecycle::Reset();
        engine::Time::SetTimeScale(1.0f);
        engine::Screen::Reset();
    }
    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    // Turns seconds into whole frames. Adding a half before the cast rounds to the nearest, so 0.5
    // gives 30 frames and a product just under a whole number loses none.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            Frame();
    }
    // Press and release each get a frame of their own, so the scene sees both states and a second
    // tap of the same key is a new press.
    void Tap(engine::Key key) {
        engine::InputSystem::QueueKey(key, true);
        Frame();
        engine::InputSystem::QueueKey(key, false);
        Frame();
    }
    // Presses and releases at the centre of the object's rectangle, then runs a frame. A failed
    // assertion leaves only this helper; the calling test goes on.
    void Click(const char* path) {
        engine::SceneObject* o = scene.Find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::Vector2 at = o->GetComponent<engine::UITransform>()->WorldRect().Center();
        engine::UIEventSystem* events = engine::UIEventSystem::Current();
        events->PointerDown(at);
        events->PointerUp(at);
        Frame();
    }
    // Hidden parents count, so a panel under an inactive object is not shown. A wrong path records
    // a failure as well as returning false, which keeps an expected "not shown" from passing on a
    // mistyped name.
    bool Shown(const char* path) {
        engine::SceneObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    void AcceptTheTerms() {
        Click("Interface/Content/Terms/Card/Accept");
        ASSERT_FALSE(Shown("Interface/Content/Terms"));
    }

    // Declared before the scene, so the data folder is set up first and outlives the scene when
    // members are destroyed in reverse order.
    test::ScopedDataDir data;
    engine::Scene scene;
    PlayerController* car = nullptr;
    SettingsPanel* settings = nullptr;
    PauseControls* pause = nullptr;
    static constexpr const char* kQuit = "Interface/Content/Quit";
};

TEST_F(PanelKeysTest, NoKeyStartsARunUnderTheTermsOrTheSettings) {
    ASSERT_TRUE(Shown("Interface/Content/Terms"));
    for (engine::Key key :
         {engine::Key::A, engine::Key::D, engine::Key::Space, engine::Key::Enter}) {
        Tap(key);
        EXPECT_FALSE(car->playerActive) << "key " << engine::KeyName(key) << " under the terms";
    }
    AcceptTheTerms();
    settings->OpenSettings();
    Seconds(0.5f);
    ASSERT_TRUE(settings->IsOpen());
    for (engine::Key key : {engine::Key::A, engine::Key::D, engine::Key::Enter}) {
        Tap(key);
        EXPECT_FALSE(car->playerActive) << "key " << engine::KeyName(key) << " under the settings";
    }
    settings->CloseSettings();
    Seconds(0.5f);
    // The same key did nothing under either panel, so a start here proves that the panels were
    // what held it back.
    Tap(engine::Key::D);
    EXPECT_TRUE(car->playerActive) << "with the panels gone a key starts the run";
}

TEST_F(PanelKeysTest, BackPausesClosesTheTopPanelOrAsksBeforeQuitting) {
    // Over the terms, which back cannot put away: the question comes, and back closes it again.
    Tap(engine::Key::Escape);
    // Escape works as a toggle on the question: the first tap brings it up and the next one puts
    // it away, leaving the terms as they were.
    EXPECT_TRUE(Shown(kQuit));
    Tap(engine::Key::Escape);
    EXPECT_FALSE(Shown(kQuit));
    EXPECT_TRUE(Shown("Interface/Content/Terms"));
    AcceptTheTerms();

    // Nothing open: back asks; "No" and a second back both close the question.
    Tap(engine::Key::Escape);
    ASSERT_TRUE(Shown(kQuit));
    Click("Interface/Content/Quit/Card/No");
    EXPECT_FALSE(Shown(kQuit));
    EXPECT_FALSE(car->playerActive) << "the back key starts no run";

    // The settings are the top panel: back closes them.
    settings->OpenSettings();
    Seconds(0.5f);
    Tap(engine::Key::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FALSE(Shown(kQuit));

    // During a run back pauses; over the pause panel the settings close first, then it resumes.
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    Tap(engine::Key::Escape);
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(Shown("Interface/Content/Pause Panel"));
    // Opened by a direct call, on top of the pause panel. Frames still run during a pause, and the
    // half second lets the panel reach its open state.
    settings->OpenSettings();
    Seconds(0.5f);
    ASSERT_TRUE(settings->IsOpen()) << "the settings open while the run is frozen";
    Tap(engine::Key::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(settings->IsOpen());
    // One press closes one layer: the settings are gone but the run is still paused, and it takes
    // another press to resume.
    EXPECT_TRUE(pause->paused());
    Tap(engine::Key::Escape);
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(Shown("Interface/Content/Pause Panel"));
    EXPECT_FALSE(Shown(kQuit));
    // The question came up twice in this test and was turned down both times, so no quit may have
    // been requested.
    EXPECT_FALSE(engine::AppLifecycle::QuitRequested());
}

TEST_F(PanelKeysTest, YesOnTheQuestionEndsTheProgram) {
    AcceptTheTerms();
    Tap(engine::Key::Escape);
    ASSERT_TRUE(Shown(kQuit));
    // Showing the question must not itself request the quit; only the click on "Yes" below may do
    // so.
    EXPECT_FALSE(engine::AppLifecycle::QuitRequested());
    Click("Interface/Content/Quit/Card/Yes");
    EXPECT_TRUE(engine::AppLifecycle::QuitRequested());
}

}  // namespace
