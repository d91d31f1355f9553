/*
 * Runs the sound settings panel and the button that opens it. The run's start and end events set
 * driving_, which OnFrame combines with the time scale and the panel's own state to show or hide
 * the button. Mute requests go out through the Mute component, and the result is read back from
 * AudioManagerForCarGame, which holds the actual flag, for both the label and the settings store.
 */
#include "audio/SettingsPanel.h"

#include "audio/AudioManagerForCarGame.h"
#include "audio/Mute.h"
#include "engine/events/BoundEvent.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/FirstRunLesson.h"
#include "game/run/GameManager.h"

namespace {

const bool kBindable = engine::RegisterOperation<&SettingsPanel::OpenSettings>("OpenSettings") &&
                       engine::RegisterOperation<&SettingsPanel::CloseSettings>("CloseSettings") &&
                       engine::RegisterOperation<&SettingsPanel::ToggleMute>("ToggleMute") &&
                       engine::RegisterOperation<&SettingsPanel::ShowLesson>("ShowLesson");

}  // namespace

void SettingsPanel::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "display", display);
    engine::Visit(v, "openButton", openButton);
    engine::Visit(v, "muteLabel", muteLabel);
    engine::Visit(v, "mute", mute);
    engine::Visit(v, "lessonLabel", lessonLabel);
    engine::Visit(v, "lessonQueuedText", lessonQueuedText);
}

void SettingsPanel::OnEnable() {
    subscriptions.Add<&SettingsPanel::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&SettingsPanel::OnRunEnds>(GameManager::OnGameEnd, this);
    ShowMuteState();
}

void SettingsPanel::OnFirstFrame() {
    const AudioManagerForCarGame* sounds = AudioManagerForCarGame::Live("the settings panel");
    const bool saved = engine::SettingsStore::Shared().GetInt(kMutedKey) == 1;
    // A toggle can only flip, so it is raised only when the states differ: saved 1 with sound on
    // gives one flip to muted, while saved 1 with sound already muted gives none. Calling Mute
    // directly, not this class's ToggleMute, leaves the store unwritten.
    if (mute && sounds && sounds->IsMuted() != saved) mute->ToggleMute();
    ShowMuteState();
}

void SettingsPanel::OnRunStarts() {
    driving_ = true;
    CloseSettings();
}

void SettingsPanel::OnFrame() {
    // Between runs and while paused, never over a run in play nor over the open panel.
    const bool show = (!driving_ || engine::Time::TimeScale() == 0.0f) && !IsOpen();
    // Polled every frame, so a change of time scale needs no event; SetActive is called only when
    // the state changes.
    if (openButton && openButton->activeSelf() != show) openButton->SetActive(show);
}

void SettingsPanel::OpenSettings() {
    if (!display) return;
    ShowMuteState();
    display->Open();
}

void SettingsPanel::CloseSettings() {
    if (display) display->Close();
}

void SettingsPanel::ToggleMute() {
    if (mute) mute->ToggleMute();
    ShowMuteState();
    const AudioManagerForCarGame* sounds = AudioManagerForCarGame::Live("the settings panel");
    // Without a live sound routing there is no state to record, so the saved choice stays as it
    // was.
    if (!sounds) return;
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetInt(kMutedKey, sounds->IsMuted() ? 1 : 0);
    store.SaveInBackground();
}

void SettingsPanel::ShowLesson() {
    if (FirstRunLesson::Instance) FirstRunLesson::Instance->ShowAgain();
    if (lessonLabel) lessonLabel->text = lessonQueuedText;
}

void SettingsPanel::ShowMuteState() {
    const AudioManagerForCarGame* sounds = AudioManagerForCarGame::Live("the settings panel");
    if (muteLabel) muteLabel->text = sounds && sounds->IsMuted() ? "Sound: off" : "Sound: on";
}
