/*
 * Builds the settings button and panel and keeps them in step with the run and the mute state.
 * AddSettingsPanel creates the objects and wires them to one SettingsPanel component, whose
 * methods the buttons call by name. That component sits on the root, outside both the button and
 * the panel it opens, and decides in each frame whether the button shows. The sound label is set
 * from the audio manager's state, not from a copy kept here.
 */
#include "app/SettingsPanel.h"

#include <string>

#include "app/GameAudio.h"
#include "audio/AudioManagerForCarGame.h"
#include "audio/ButtonAudioController.h"
#include "audio/Mute.h"
#include "audio/VolumeSlider.h"
#include "engine/events/BoundEvent.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "game/run/GameManager.h"

namespace {

// Registers the methods under the names that AddSettingsPanel passes to AddCall; the strings must
// match. The && chain runs them in order during static initialisation and would stop at the first
// that returned false.
const bool kBindable = engine::RegisterOperation<&SettingsPanel::OpenSettings>("OpenSettings") &&
                       engine::RegisterOperation<&SettingsPanel::CloseSettings>("CloseSettings") &&
                       engine::RegisterOperation<&SettingsPanel::ToggleMute>("ToggleMute");

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kPanel{0.07f, 0.09f, 0.15f, 0.92f};
const Color kControl{0.22f, 0.27f, 0.4f, 1.0f};
const Color kAccent{1.0f, 0.82f, 0.2f, 1.0f};
const Color kText{1, 1, 1, 1};

// An element anchored at `anchor` of its parent (0..1 each way), its pivot there too.
SceneObject& Box(engine::Scene& scene, const char* name, SceneObject& parent, Vector2 anchor,
                 Vector2 position, Vector2 size) {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& t = o.AddComponent<engine::UITransform>();
    t.anchorMin = t.anchorMax = t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return o;
}

// Anchored to the parent's opposite corners with no extra size, so it covers the parent and
// follows its size.
SceneObject& Fill(engine::Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& t = o.AddComponent<engine::UITransform>();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    return o;
}

// `target` decides whether the image takes presses or lets them through to what lies behind.
engine::Image& Paint(SceneObject& o, const char* sprite, Color color, bool target) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = target;
    return image;
}

// Takes no presses, so one on a button's text reaches the button's image.
engine::Text& Label(SceneObject& o, std::string text, int32_t size) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = kText;
    t.raycastTarget = false;
    return t;
}

void Clicks(SceneObject& o) {
    o.AddComponent<Thornquill::ButtonAudioController>().onPointerDown = &GameClickSound();
}

// The label is created first and so is the button's first child; AddSettingsPanel relies on this
// to find the mute button's text. The caller adds the call for the click.
engine::Button& AddButton(engine::Scene& scene, const char* name, SceneObject& parent,
                          Vector2 anchor, Vector2 position, Vector2 size, std::string text) {
    SceneObject& o = Box(scene, name, parent, anchor, position, size);
    Paint(o, "Rounded", kControl, true);
    Label(Fill(scene, "Label", o), std::move(text), 28);
    Clicks(o);
    return o.AddComponent<engine::Button>();
}

// A labelled volume slider: a track, a gold fill from the left and a round handle.
void AddVolume(engine::Scene& scene, SceneObject& panel, const char* title, const char* parameter,
               float y) {
    // The title is 36 high and the slider starts 46 below its top, which leaves 10 between them.
    // For y = -92 the slider spans -138 to -172, so the next title at -188 clears it by 16.
    Label(Box(scene, "Title", panel, {0.5f, 1}, {0, y}, {380, 36}), title, 28);
    SceneObject& o = Box(scene, parameter, panel, {0.5f, 1}, {0, y - 46}, {340, 34});
    // The track alone takes presses; fill and handle do not, so a press on either goes to the
    // object that holds the slider.
    Paint(o, "Rounded", kControl, true);
    auto& slider = o.AddComponent<engine::Slider>();
    SceneObject& fill = Fill(scene, "Fill", o);
    Paint(fill, "Rounded", kAccent, false);
    slider.fillRect = fill.GetComponent<engine::UITransform>();
    SceneObject& handle = Box(scene, "Handle", o, {0, 0.5f}, {0, 0}, {44, 44});
    handle.GetComponent<engine::UITransform>()->pivot = {0.5f, 0.5f};  // centred on the value
    Paint(handle, "Circle", kText, false);
    slider.handleRect = handle.GetComponent<engine::UITransform>();
    auto& volume = o.AddComponent<Thornquill::UI::VolumeSlider>();
    volume.mixer = &GameMixer();
    // The same string names the object and the mixer parameter that the slider sets.
    volume.SetParameter(parameter);
    Clicks(o);
}

}  // namespace

// The label is set here as well, so it is right before the first toggle.
void SettingsPanel::OnEnable() {
    subscriptions.Add<&SettingsPanel::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&SettingsPanel::OnRunEnds>(GameManager::OnGameEnd, this);
    ShowMuteState();
}

// Closes the panel too, so that it does not cover the road when a run starts while it is open.
void SettingsPanel::OnRunStarts() {
    driving_ = true;
    CloseSettings();
}

void SettingsPanel::OnFrame() {
    // Between runs and while paused, never over a run in play nor over the open panel.
    const bool show = (!driving_ || engine::Time::TimeScale() == 0.0f) && !IsOpen();
    // Calls SetActive only on a change. This goes on working while the button is hidden because
    // the component is on another object.
    if (openButton && openButton->activeSelf() != show) openButton->SetActive(show);
}

void SettingsPanel::OpenSettings() {
    if (!display) return;
    // Read again at each opening, as the mute state may have changed elsewhere meanwhile.
    ShowMuteState();
    display->Open();
}

// Called by the Done button and also at each run start, when the panel may not be open.
void SettingsPanel::CloseSettings() {
    if (display) display->Close();
}

void SettingsPanel::ToggleMute() {
    if (mute) mute->ToggleMute();
    // Asks the audio manager afresh instead of flipping the text, so the label stays true even if
    // `mute` is not set.
    ShowMuteState();
}

void SettingsPanel::ShowMuteState() {
    // Without an audio manager the label says "Sound: on". The check on `muteLabel` lets this run
    // before the label has been assigned.
    const AudioManagerForCarGame* sounds = AudioManagerForCarGame::Live("the settings panel");
    if (muteLabel) muteLabel->text = sounds && sounds->IsMuted() ? "Sound: off" : "Sound: on";
}

void AddSettingsPanel(engine::Scene& scene, SceneObject& content) {
    // Adds an event system only if the scene has none, so that there are not two of them.
    if (!scene.FindComponent<engine::UIEventSystem>(true)) {
        scene.CreateObject("Event System").AddComponent<engine::UIEventSystem>();
    }
    SceneObject& root = Fill(scene, "Settings", content);
    auto& settings = root.AddComponent<SettingsPanel>();
    settings.mute = &root.AddComponent<Mute>();

    // Hangs from the top right corner, 16 in from the side and 196 down.
    engine::Button& open =
        AddButton(scene, "Settings Button", root, {1, 1}, {-16, -196}, {150, 52}, "Settings");
    open.onClick.AddCall(&settings, "OpenSettings", engine::BoundCall::Argument::None);
    settings.openButton = &open.sceneObject();

    // A veil over the screen takes every press while the panel is open.
    SceneObject& veil = Fill(scene, "Settings Panel", root);
    Paint(veil, "", {0, 0, 0, 0.45f}, true);
    auto& display = veil.AddComponent<Thornquill::UI::UIDisplay>();
    display.startEvent = Thornquill::UI::UIDisplay::StartEvent::Disabled;
    settings.display = &display;

    SceneObject& panel = Box(scene, "Panel", veil, {0.5f, 0.5f}, {0, 40}, {440, 460});
    // Takes presses itself, so one that falls between the controls stops at the panel.
    Paint(panel, "Rounded", kPanel, true);
    Label(Box(scene, "Heading", panel, {0.5f, 1}, {0, -24}, {400, 48}), "Settings", 40);
    AddVolume(scene, panel, "Music", "MusicVolume", -92);
    AddVolume(scene, panel, "Effects", "EffectsVolume", -188);

    // Placed from the panel's bottom: Done reaches from 30 to 90 and this starts at 118, which
    // leaves 28 between them.
    engine::Button& toggle =
        AddButton(scene, "Mute", panel, {0.5f, 0}, {0, 118}, {260, 60}, "Sound: on");
    toggle.onClick.AddCall(&settings, "ToggleMute", engine::BoundCall::Argument::None);
    // Child 0 is the label that AddButton creates first; a child added before it there would break
    // this.
    settings.muteLabel = toggle.sceneObject().Children()[0]->GetComponent<engine::Text>();
    engine::Button& done = AddButton(scene, "Done", panel, {0.5f, 0}, {0, 30}, {200, 60}, "Done");
    done.onClick.AddCall(&settings, "CloseSettings", engine::BoundCall::Argument::None);
}
