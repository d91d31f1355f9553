/*
 * Drives the settings panel inside the whole game scene, by clicks on named interface objects or
 * by calls on the panel, and checks what follows in the mixer, the settings store, the audio
 * manager and the lesson. The fixture builds a new scene for each of its tests; the mute test
 * builds its own, since it needs two launches over one data directory. The time scale and the
 * mixer's levels live outside the scene, so the fixture's destructor puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameScene.h"
#include "audio/AudioManagerForCarGame.h"
#include "audio/SettingsPanel.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "game/run/FirstRunLesson.h"
#include "game/run/GameManager.h"
#include "tests/support/Clicks.h"
#include "tests/support/DataDir.h"

namespace {

// The game's mixer, from the content.
engine::AudioMixer& Mixer() {
    return *GameContent().Get<engine::AudioMixer>("Main");
}

struct SettingsPanelTest : ::testing::Test {
    // Declared before the scene, so destroyed after it: the directory is still in place while the
    // scene is torn down.
    test::ScopedDataDir data;
    engine::Scene scene;
    SettingsPanel* panel = nullptr;
    engine::UIEventSystem* events = nullptr;

    SettingsPanelTest() {
        engine::Screen::SetSize(540, 960);
        engine::AudioSystem::SetBackend(nullptr);
        BuildGameScene(scene);
        panel = scene.FindComponent<SettingsPanel>();
        events = scene.FindComponent<engine::UIEventSystem>();
        scene.RunFrame(1.0f / 60);
    }
    ~SettingsPanelTest() override {
        // The mixer comes from the game's content, not from the scene, so a level set by the
        // slider could carry into a later test. 0 dB is full amplitude.
        Mixer().SetFloat("MusicVolume", 0.0f);
        engine::Time::SetTimeScale(1.0f);
    }
    engine::Vector2 Centre(const char* path, float across = 0.5f) {
        return test::Clicks(scene).Centre(path, across);
    }
    void Click(engine::Vector2 at) { test::Clicks(scene).At(at); }
    static constexpr const char* kVeil = "Interface/Content/Settings/Settings Panel";
    static constexpr const char* kPanel = "Interface/Content/Settings/Settings Panel/Panel";
};

}  // namespace

TEST_F(SettingsPanelTest, TheButtonOpensThePanelWhoseControlsSetVolumesAndMute) {
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, events);
    EXPECT_FALSE(panel->IsOpen());
    Click(Centre("Interface/Content/Settings/Settings Button"));
    EXPECT_FALSE(panel->IsOpen()) << "the first launch's terms are over everything";
    Click(Centre("Interface/Content/Terms/Card/Accept"));
    Click(Centre("Interface/Content/Settings/Settings Button"));
    ASSERT_TRUE(panel->IsOpen());

    // A click halfway along asks for amplitude 0.5, which the mixer holds in decibels: 20 *
    // log10(0.5) is about -6.02. The 0.3 dB allowed below is about 3.5% of amplitude.
    Click(Centre((std::string(kPanel) + "/MusicVolume").c_str(), 0.5f));
    float db = 0;
    ASSERT_TRUE(Mixer().GetFloat("MusicVolume", db));
    EXPECT_NEAR(20 * std::log10(0.5f), db, 0.3f) << "the middle of the slider is half amplitude";
    engine::SettingsStore::ReopenShared();
    EXPECT_NEAR(db, engine::SettingsStore::Shared().GetFloat("Main_MusicVolume"), 1e-4)
        << "saved to the file";

    Click(Centre((std::string(kPanel) + "/Mute").c_str()));
    EXPECT_TRUE(AudioManagerForCarGame::Instance->IsMuted());
    EXPECT_EQ("Sound: off", panel->muteLabel->text);
    Click(Centre((std::string(kPanel) + "/Mute").c_str()));
    EXPECT_FALSE(AudioManagerForCarGame::Instance->IsMuted());

    Click(Centre((std::string(kPanel) + "/Done").c_str()));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(SettingsPanelTest, ThePanelFadesInAndOutLikeTheOthersEvenWhilePaused) {
    // With game time stopped, a fade that ran on scaled time would never move.
    engine::Time::SetTimeScale(0.0f);
    auto* fade = scene.Find(kVeil)->GetComponent<engine::AlphaGroup>();
    panel->OpenSettings();
    scene.RunFrame(1.0f / 60);
    EXPECT_LT(fade->alpha, 0.5f) << "fading in";
    // With the frame above this makes 21/60 = 0.35 s since opening, past the quarter second, so
    // alpha must have landed on exactly 1.
    for (int i = 0; i < 20; ++i)
        scene.RunFrame(1.0f / 60);
    EXPECT_EQ(fade->alpha, 1.0f) << "in after a quarter second, on real time";
    panel->CloseSettings();
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.Find(kVeil)->activeSelf()) << "still fading out";
    for (int i = 0; i < 20; ++i)
        scene.RunFrame(1.0f / 60);
    EXPECT_FALSE(scene.Find(kVeil)->activeSelf());
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(SettingsPanelTest, ARunClosesThePanelAndHidesTheButtonUnlessPaused) {
    // Opened by a call, not a click, so the first launch's terms need not be accepted here.
    panel->OpenSettings();
    GameManager::Instance->PlayGame();
    scene.RunFrame(1.0f / 60);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->openButton->activeSelf());
    engine::Time::SetTimeScale(0.0f);  // paused
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(panel->openButton->activeSelf());
    // Time runs again before the run ends, so the button seen below is owed to the run being over
    // and not to the pause.
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance->EndGame();
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(panel->openButton->activeSelf()) << "between runs";
}

// "Show the lesson again" makes the next run teach, and says so.
TEST_F(SettingsPanelTest, ShowTheLessonAgainMakesTheNextRunTeach) {
    ASSERT_NE(FirstRunLesson::Instance.Get(), nullptr);
    // Cleared first, so that the pending lesson found below can only come from the click.
    FirstRunLesson::Instance->SetPending(false);
    Click(Centre("Interface/Content/Terms/Card/Accept"));
    Click(Centre("Interface/Content/Settings/Settings Button"));
    ASSERT_TRUE(panel->IsOpen());
    Click(Centre((std::string(kPanel) + "/Lesson").c_str()));
    EXPECT_TRUE(FirstRunLesson::Instance->pending());
    EXPECT_EQ(panel->lessonLabel->text, panel->lessonQueuedText);
    // Without this, an empty label would match an empty text and the comparison above would prove
    // nothing.
    EXPECT_FALSE(panel->lessonQueuedText.empty());
}

TEST(SettingsPanelMuteTest, TheMuteChoiceIsKeptAndAppliedAtTheNextLaunch) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::AudioSystem::SetBackend(nullptr);
    // Both passes share the data directory. The first starts unmuted and saves a mute; the second
    // starts from that saved mute and must undo it, so each choice is tested as a change.
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "unmuted");
        {
            // The inner block ends the first launch: its scene is gone before the next is built.
            engine::Scene scene;
            BuildGameScene(scene);
            scene.RunFrame(1.0f / 60);
            SettingsPanel* panel = scene.FindComponent<SettingsPanel>();
            ASSERT_NE(nullptr, panel);
            // ToggleMute only flips the state, so it is called just when the state differs from
            // the one wanted.
            if (AudioManagerForCarGame::Instance->IsMuted() != muted) panel->ToggleMute();
            ASSERT_EQ(AudioManagerForCarGame::Instance->IsMuted(), muted);
        }
        engine::SettingsStore::ReopenShared();  // as a relaunch reads it
        engine::Scene scene;
        BuildGameScene(scene);
        // Checked before the first frame, because it is that frame which applies the saved choice.
        EXPECT_FALSE(AudioManagerForCarGame::Instance->IsMuted()) << "the routing starts unmuted";
        scene.RunFrame(1.0f / 60);
        EXPECT_EQ(AudioManagerForCarGame::Instance->IsMuted(), muted);
        EXPECT_EQ(scene.FindComponent<SettingsPanel>()->muteLabel->text,
                  muted ? "Sound: off" : "Sound: on");
    }
}
