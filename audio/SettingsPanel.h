// SettingsPanel: the game's sound settings, opened from a "Settings" button that shows between
// runs and while the game is paused: a music and an effects slider (VolumeSlider on the mixer's
// "MusicVolume" and "EffectsVolume", saved in the settings store) and the mute toggle (Mute).
// "Show the lesson again" makes the first-run lesson teach on the next run (ShowLesson).
// The panel is a UIDisplay; a run that starts closes it. The panel is content: the template
// "Settings" (assets/content/SettingsPanel.json), whose buttons call the bindable operations.
//
//   panel.OpenSettings();     // bindable as "OpenSettings" (a pause panel's button)
//   panel.CloseSettings();    // "CloseSettings"; "ToggleMute" flips the sound and its label
//
// The mute choice is the player's and outlives the launch: ToggleMute keeps it in the settings
// store under "soundMuted" (1 muted, 0 not), and once the game has loaded (the panel's first
// frame) a saved "muted" is applied to the game's sound routing, which itself starts unmuted.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/ui/Text.h"
#include "ui/UIDisplay.h"

class Mute;

class SettingsPanel : public engine::Component {
    ENGINE_COMPONENT(SettingsPanel)
public:
    engine::Ref<Thornquill::UI::UIDisplay> display;
    engine::Ref<engine::SceneObject> openButton;
    engine::Ref<engine::Text> muteLabel;
    engine::Ref<Mute> mute;
    engine::Ref<engine::Text> lessonLabel;
    std::string lessonQueuedText;  // the label once the lesson is asked for

    void OpenSettings();
    void CloseSettings();
    void ToggleMute();
    void ShowLesson();
    bool IsOpen() const { return display && display->IsOpen(); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnRunStarts();
    void OnRunEnds() { driving_ = false; }
    void ShowMuteState();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool driving_ = false;
    static constexpr const char* kMutedKey = "soundMuted";
};
