// SettingsPanel: the game's sound settings, opened from a "Settings" button that shows between
// runs and while the game is paused: a music and an effects slider (VolumeSlider on the mixer's
// "MusicVolume" and "EffectsVolume", saved in the settings store) and the mute toggle (Mute).
// The panel is a UIDisplay; a run that starts closes it. Every control clicks.
//
//   AddSettingsPanel(scene, content);    // from the interface, after the end screen
//   panel.Open();                        // bindable as "OpenSettings" (a pause panel's button)
//
// AddSettingsPanel also gives the scene a UIEventSystem when it has none, so the window's
// pointer reaches the controls.
#pragma once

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

    void OpenSettings();
    void CloseSettings();
    void ToggleMute();
    bool IsOpen() const { return display && display->IsOpen(); }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void OnRunStarts();
    void OnRunEnds() { driving_ = false; }
    void ShowMuteState();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool driving_ = false;
};

void AddSettingsPanel(engine::Scene& scene, engine::SceneObject& content);
