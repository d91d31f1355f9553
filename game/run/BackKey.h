// BackKey: the back key (Escape on desktop, Android's back key, which the window reports as
// Escape). During a run it pauses; otherwise it calls the top modal panel's `onBack` (closing
// the settings, resuming from the pause panel, closing the quit question); with no panel open,
// or only one the back key cannot put away (the terms), it shows `quitPanel`, the question
// before quitting, whose "Yes" calls QuitGame's bindable Quit.
//
//   {"type": "BackKey", "fields": {"pause": "Pause#PauseControls",
//                                  "quitPanel": "Interface/Content/Quit"}}
#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/input/InputActionAsset.h"
#include "game/run/PauseControls.h"

class BackKey : public engine::Component {
    ENGINE_COMPONENT(BackKey)
public:
    engine::Ref<PauseControls> pause;
    engine::Ref<engine::SceneObject> quitPanel;

    void Back();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(const engine::InputAction::CallbackContext&) { Back(); }
    void OnRunStarts() { driving_ = true; }
    void OnRunEnds() { driving_ = false; }

    // "Back Key": the button "Back" on Escape (an event, so a quick tap counts).
    std::unique_ptr<engine::InputActionAsset> keys_;
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool driving_ = false;
};

// The quit question's "Yes": ends the program (engine::AppLifecycle::RequestQuit).
class QuitGame : public engine::Component {
    ENGINE_COMPONENT(QuitGame)
public:
    void Quit();
    void Fields(engine::FieldVisitor& v) override;
};
