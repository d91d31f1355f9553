// PauseControls: the player's way to pause. P toggles (the back key, Escape, pauses a run
// through BackKey and resumes through the pause panel's ModalPanel), the on-screen pause button (an
// interface button bound to TogglePause, so its press never reaches the game) toggles, and losing
// the window's focus or going to the background pauses (engine::AppFocus), all only while a run is
// driven (between runs there is nothing to freeze and the menu stays live); designer-bound events
// may call TogglePause, PauseNow and Resume. It freezes through the scene's Pause (time scale 0, so
// the run stands exactly still) and tells the interface through its designer-bound events, which
// show and hide the pause panel. Resuming hides the panel and counts down (countdownText, in real
// time over countdownSeconds, one number a step) before the run moves again; a pause during the
// count stops it.
//
//   controls.pause = &pauseComponent;
//   controls.onPaused.AddCall(&panel, "SetActive", engine::BoundCall::Argument::Bool)
//       .boolArgument = true;
#pragma once

#include <memory>
#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"
#include "engine/input/InputActionAsset.h"
#include "engine/ui/Text.h"
#include "game/run/Pause.h"

class PauseControls : public engine::Component {
    ENGINE_COMPONENT(PauseControls)
public:
    engine::Ref<Pause> pause;
    engine::BoundEvent<> onPaused;
    engine::BoundEvent<> onResumed;
    engine::Ref<engine::Text> countdownText;
    float countdownSeconds = 0.0f;
    int32_t countdownSteps = 3;

    bool paused() const { return paused_; }
    bool countingDown() const { return countdown_.Running(); }
    void TogglePause();
    void PauseNow();
    void Resume();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunStarts() { driving_ = true; }
    void RunEnds() { driving_ = false; }
    engine::Routine CountDown();
    void StopCountdown();
    bool paused_ = false;
    bool driving_ = false;
    engine::RoutineHandle countdown_;
    void OnToggleKey(const engine::InputAction::CallbackContext&) { TogglePause(); }
    // "Pause Controls": the button "Toggle" on P (an event, so a quick tap counts).
    std::unique_ptr<engine::InputActionAsset> keys_;
};
