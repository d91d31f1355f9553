/*
 * Pauses and resumes a run from the interface, the P key or a loss of focus, with an optional
 * countdown before time moves again. paused_ turns false as soon as Resume is called, but the game
 * stays frozen until CountDown reaches its end and calls ResumeGame. A pause during that wait is
 * therefore accepted, and it has to cancel the countdown.
 */
#include "game/run/PauseControls.h"

#include "engine/input/InputActionAssetBuilder.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/TextFormat.h"
#include "game/run/GameManager.h"

namespace {
const bool kBindable = engine::RegisterOperation<&PauseControls::TogglePause>("TogglePause") &&
                       engine::RegisterOperation<&PauseControls::PauseNow>("PauseNow") &&
                       engine::RegisterOperation<&PauseControls::Resume>("Resume");
}  // namespace

void PauseControls::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "pause", pause);
    engine::Visit(v, "onPaused", onPaused);
    engine::Visit(v, "onResumed", onResumed);
    engine::Visit(v, "countdownText", countdownText);
    engine::Visit(v, "countdownSeconds", countdownSeconds);
    engine::Visit(v, "countdownSteps", countdownSteps);
}

void PauseControls::OnCreate() {
    keys_ = engine::InputActionAssetBuilder("Pause Controls")
                .Map("Pause")
                .Action("Toggle", engine::InputActionType::Button, "Button", false)
                .Binding("<Keyboard>/p")
                .Build();
    keys_->FindAction("Pause/Toggle")->performed.Add<&PauseControls::OnToggleKey>(this);
}

// These subscriptions are made by hand, so each one needs its match in OnDisable; one added here
// alone would outlast the disable.
void PauseControls::OnEnable() {
    engine::AppFocus::OnFocusLost.Subscribe<&PauseControls::PauseNow>(this);
    GameManager::OnGamePlay.Subscribe<&PauseControls::RunStarts>(this);
    GameManager::OnGameEnd.Subscribe<&PauseControls::RunEnds>(this);
    if (keys_) keys_->Enable();
}

void PauseControls::OnDisable() {
    engine::AppFocus::OnFocusLost.Unsubscribe<&PauseControls::PauseNow>(this);
    GameManager::OnGamePlay.Unsubscribe<&PauseControls::RunStarts>(this);
    GameManager::OnGameEnd.Unsubscribe<&PauseControls::RunEnds>(this);
    if (keys_) keys_->Disable();
}

void PauseControls::TogglePause() {
    if (paused_) {
        Resume();
    } else {
        PauseNow();
    }
}

void PauseControls::PauseNow() {
    // A repeated pause does nothing, so losing focus while already paused does not invoke onPaused
    // twice.
    if (paused_ || !pause || !driving_) return;
    paused_ = true;
    // A countdown left running would reach its end and resume the game under the new pause.
    StopCountdown();
    pause->PauseGame();
    engine::Log::Info("paused");
    onPaused.Invoke();
}

void PauseControls::Resume() {
    if (!paused_ || !pause) return;
    paused_ = false;
    // Listeners hear this when the countdown begins, while the game is still frozen, not when time
    // moves again.
    onResumed.Invoke();
    if (countdownSeconds > 0.0f && countdownSteps > 0 && countdownText) {
        countdown_ = StartRoutine(CountDown());
        return;
    }
    pause->ResumeGame();
    engine::Log::Info("resumed");
}

engine::Routine PauseControls::CountDown() {
    engine::SceneObject& shown = countdownText->sceneObject();
    shown.SetActive(true);
    // With 3 seconds and 3 steps, the text shows 3, 2 and 1 for one second each. Resume has
    // checked that the step count is above zero, so the division is valid.
    const float step = countdownSeconds / static_cast<float>(countdownSteps);
    for (int32_t n = countdownSteps; n > 0; --n) {
        SetText(*countdownText, "{}", n);
        // Waits in real time, because the pause holds the time scale at 0 and a wait in game time
        // would not end.
        co_await engine::RealSeconds{step};
    }
    shown.SetActive(false);
    if (pause) pause->ResumeGame();
    engine::Log::Info("resumed");
}

void PauseControls::StopCountdown() {
    // A countdown that ran to its end has already hidden its text, so there is nothing to undo.
    if (!countdown_.Running()) return;
    StopRoutine(countdown_);
    countdown_ = {};
    if (countdownText) countdownText->sceneObject().SetActive(false);
}
