/*
 * Routes one back press to the first answer that fits: pause, close a panel, or ask about
 * quitting. The run events keep the driving flag that the choice depends on, and the key action is
 * listened to only while the component is enabled.
 */
#include "game/run/BackKey.h"

#include "engine/core/SceneObject.h"
#include "engine/input/InputActionAssetBuilder.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/ModalPanel.h"
#include "game/run/GameManager.h"

namespace {
// Registers the operation names during static initialisation. The && runs the second registration
// only if the first returned true.
const bool kBindable = engine::RegisterOperation<&BackKey::Back>("Back") &&
                       engine::RegisterOperation<&QuitGame::Quit>("Quit");
}  // namespace

void BackKey::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "pause", pause);
    engine::Visit(v, "quitPanel", quitPanel);
}

void BackKey::OnCreate() {
    keys_ = engine::InputActionAssetBuilder("Back Key")
                .Map("Back")
                .Action("Back", engine::InputActionType::Button, "Button", false)
                .Binding("<Keyboard>/escape")
                .Build();
    // Attached once, here; OnEnable and OnDisable switch the whole action asset, so enabling again
    // does not add a second handler.
    keys_->FindAction("Back/Back")->performed.Add<&BackKey::OnKey>(this);
}

void BackKey::OnEnable() {
    subscriptions.Add<&BackKey::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&BackKey::OnRunEnds>(GameManager::OnGameEnd, this);
    if (keys_) keys_->Enable();
}

void BackKey::OnDisable() {
    if (keys_) keys_->Disable();
}

void BackKey::Back() {
    // In a run that is already paused this test fails, and the press goes on to the top panel
    // instead of pausing again.
    if (driving_ && pause && !pause->paused()) {
        pause->PauseNow();
        return;
    }
    if (ModalPanel* top = ModalPanel::Top(); top && top->Closable()) {
        top->Back();
        return;
    }
    // Reached with no panel open, or with a top panel that is not closable.
    if (quitPanel) quitPanel->SetActive(true);
}

void QuitGame::Fields(engine::FieldVisitor&) {
    (void)kBindable;
}

void QuitGame::Quit() {
    engine::Log::Info("quit");
    engine::AppLifecycle::RequestQuit();
}
