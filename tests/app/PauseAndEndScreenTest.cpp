#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITransform.h"
#include "game/player/PlayerController.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/run/PauseControls.h"
#include "game/score/ScoreTracker.h"
#include "tests/support/DataDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct PauseAndEndScreen : ::testing::Test {
    test::ScopedDataDir data;
    engine::LogCapture log;
    engine::Scene scene;
    PlayerController* car = nullptr;

    PauseAndEndScreen() {
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
        BuildGameScene(scene, Driver::Machine);
        car = scene.FindComponent<PlayerController>();
        scene.RunFrame(kFrame);
    }
    ~PauseAndEndScreen() override {
        engine::Time::SetTimeScale(1.0f);
        engine::InputSystem::Reset();
    }
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(kFrame);
    }
    void Tap(engine::Key key) {
        engine::InputSystem::QueueKey(key, true);
        Frames(1);
        engine::InputSystem::QueueKey(key, false);
        Frames(1);
    }
    void Touch(engine::Vector2 at) {
        engine::InputSystem::QueueTouch(true, at);
        Frames(1);
        engine::InputSystem::QueueTouch(false, at);
        Frames(1);
    }
    static constexpr const char* kButton = "Interface/Content/Pause Button";
    static constexpr const char* kPanel = "Interface/Content/Pause Panel";
    static constexpr const char* kHint = "Interface/Content/Pause Panel/Box/Hint";
};

}  // namespace

// Between runs there is nothing to pause: the button is away and neither P nor a lost focus
// freezes the menu (which left the pause panel under the menu and the menu's hint live). While
// the car drives both pause; after the crash the button goes again.
TEST_F(PauseAndEndScreen, OnlyARunInPlayPausesAndShowsThePauseButton) {
    EXPECT_FALSE(Object(kButton).activeInHierarchy());
    engine::AppFocus::OnFocusLost.Raise();
    Tap(engine::Key::P);
    Frames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Object(kPanel).activeSelf());

    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    EXPECT_TRUE(Object(kButton).activeInHierarchy());
    engine::AppFocus::OnFocusLost.Raise();
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Object(kPanel).activeSelf());
    Tap(engine::Key::P);
    for (int i = 0; i < 300 && engine::Time::TimeScale() == 0.0f; ++i)
        Frames(1);  // the count before the run moves
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    engine::InputSystem::QueueKey(engine::Key::A, true);  // into the wall
    for (int i = 0; i < 600 && car->playerActive; ++i)
        Frames(1);
    engine::InputSystem::QueueKey(engine::Key::A, false);
    ASSERT_FALSE(car->playerActive);
    Frames(1);
    EXPECT_FALSE(Object(kButton).activeInHierarchy()) << "nothing to pause after the crash";
}

// The pause panel names what the player has been pressing.
TEST_F(PauseAndEndScreen, ThePausePanelsWordingFollowsTheInputInHand) {
    const std::string& hint = Object(kHint).GetComponent<engine::Text>()->text;
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    Tap(engine::Key::Escape);
    ASSERT_TRUE(Object(kPanel).activeSelf());
    EXPECT_NE(hint.find("Esc"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("Tap"), std::string::npos) << hint;
    Tap(engine::Key::P);

    Touch({400.0f, 300.0f});  // steering by touch
    Tap(engine::Key::P);      // the panel opens on what the last press was...
    ASSERT_TRUE(Object(kPanel).activeSelf());
    EXPECT_NE(hint.find("Esc"), std::string::npos) << hint;
    Touch({100.0f, 300.0f});  // ...and follows a touch while it shows
    EXPECT_EQ(hint.find("Esc"), std::string::npos) << hint;
    EXPECT_NE(hint.find("Tap"), std::string::npos) << hint;
}

// The log and the end screen read a score by one rule: whole metres, rounded down.
TEST_F(PauseAndEndScreen, TheLogAndTheEndScreenCountAgreeOnTheScore) {
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    Frames(60);
    ScoreTracker::Instance->currentScore = 58.7f;
    ScoreTracker::Instance->StopScore();
    car->EndGame();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "run over at 58 m"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "run over at 59 m"));
    const auto* ticker = scene.FindComponent<ScoreTickerBehaviour>(true);
    ASSERT_NE(ticker, nullptr);
    for (int i = 0; i < 300 && ticker->endScore == 0; ++i)
        Frames(1);  // the count starts after the crash's beat
    EXPECT_EQ(ticker->endScore, 58);
}

// A new best is told in the interface, over the count's title, not in the world behind the
// panels; the next run takes it away.
TEST_F(PauseAndEndScreen, ANewBestShowsItsBannerOverTheCount) {
    static constexpr const char* kBanner = "Interface/Content/End Screen/Panel/New Best";
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    Frames(60);
    car->EndGame();
    const auto* ticker = scene.FindComponent<ScoreTickerBehaviour>(true);
    for (int i = 0; i < 600 && !Object(kBanner).activeSelf(); ++i)
        Frames(1);
    ASSERT_TRUE(Object(kBanner).activeInHierarchy()) << "no banner for a first best";
    const engine::Rect banner = Object(kBanner).GetComponent<engine::UITransform>()->WorldRect();
    const engine::Rect title = Object("Interface/Content/End Screen/Panel/Title")
                                   .GetComponent<engine::UITransform>()
                                   ->WorldRect();
    EXPECT_TRUE(banner.Contains(title.Center())) << "it covers the title";
    EXPECT_GT(ticker->endScore, 0);
}

// Resuming counts down in real time before the run moves again; a pause during the count stops
// it, and the next resume counts from the top.
TEST_F(PauseAndEndScreen, ResumingCountsDownBeforeTheRunMoves) {
    static constexpr const char* kCount = "Interface/Content/Resume Countdown";
    const auto* controls = scene.FindComponent<PauseControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_GT(controls->countdownSeconds, 0.0f);
    const int steps = static_cast<int>(controls->countdownSeconds * 60.0f);
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    Tap(engine::Key::P);
    const engine::Vector3 at = car->sceneObject().Position();
    Tap(engine::Key::P);
    EXPECT_FALSE(Object(kPanel).activeSelf());
    ASSERT_TRUE(Object(kCount).activeSelf());
    const std::string& shown = Object(kCount).GetComponent<engine::Text>()->text;
    EXPECT_EQ(shown, std::to_string(controls->countdownSteps));
    Frames(steps / 2);
    EXPECT_EQ(car->sceneObject().Position(), at) << "still while counting";
    Tap(engine::Key::P);  // paused again mid-count
    EXPECT_FALSE(Object(kCount).activeSelf());
    EXPECT_TRUE(Object(kPanel).activeSelf());
    Frames(steps);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the stopped count never resumes";
    Tap(engine::Key::P);
    EXPECT_EQ(shown, std::to_string(controls->countdownSteps)) << "from the top";
    Frames(steps - 4);
    EXPECT_EQ(shown, "1");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Frames(8);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Object(kCount).activeSelf());
    Frames(30);
    EXPECT_GT(car->sceneObject().Position().z, at.z + 5.0f) << "driving again";
}

// The menu's quest and coin cards stay away from the crash to the next run's set-up: they used to
// show for the crash's beat and go when the end screen came.
TEST_F(PauseAndEndScreen, TheMenuCardsDoNotFlashAtTheCrash) {
    static constexpr const char* kCards = "Interface/Content/Quest Panel";
    ASSERT_TRUE(Object(kCards).activeSelf()) << "on the menu";
    Tap(engine::Key::D);
    ASSERT_TRUE(car->playerActive);
    EXPECT_FALSE(Object(kCards).activeSelf());
    engine::InputSystem::QueueKey(engine::Key::A, true);  // into the wall
    for (int i = 0; i < 600 && car->playerActive; ++i)
        Frames(1);
    engine::InputSystem::QueueKey(engine::Key::A, false);
    ASSERT_FALSE(car->playerActive);
    int shownFrames = 0;
    for (int i = 0; i < 120; ++i) {  // the beat and the end screen's first second
        Frames(1);
        shownFrames += Object(kCards).activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shownFrames, 0);
}
