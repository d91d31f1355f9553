#include "game/run/PauseControls.h"

#include "engine/input/InputActionAssetBuilder.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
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
}

void PauseControls::OnCreate() {
    keys_ = engine::InputActionAssetBuilder("Pause Controls")
                .Map("Pause")
                .Action("Toggle", engine::InputActionType::Button, "Button", false)
                .Binding("<Keyboard>/p")
                .Build();
    keys_->FindAction("Pause/Toggle")->performed.Add<&PauseControls::OnToggleKey>(this);
}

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
    if (paused_ || !pause || !driving_) return;
    paused_ = true;
    pause->PauseGame();
    engine::Log::Info("paused");
    onPaused.Invoke();
}

void PauseControls::Resume() {
    if (!paused_ || !pause) return;
    paused_ = false;
    pause->ResumeGame();
    engine::Log::Info("resumed");
    onResumed.Invoke();
}
