/*
 * Drives a list of registered displays and records which of them are open. Each open or close
 * event reaches OnDisplayStateChange, which starts a routine that takes one snapshot on the next
 * frame. The newest history entry stands for the current set, so going back drops it and applies
 * the one beneath.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "engine/events/BoundEvent.h"
#include "ui/UIDisplay.h"

namespace Thornquill::UI {

namespace {
const bool kBindable =
    engine::RegisterOperation<&UIController::OpenAll>("OpenAll") &&
    engine::RegisterOperation<&UIController::CloseAll>("CloseAll") &&
    engine::RegisterOperation<&UIController::LoadPreviousHistory>("LoadPreviousHistory");

bool Holds(const UIController::Snapshot& list, const UIDisplay* display) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<UIDisplay>& d) { return d.Get() == display; });
}
}  // namespace

void UIController::Register(UIDisplay& display) {
    // A repeated registration would subscribe twice and list the display twice, which would upset
    // the size comparison in SaveToHistory.
    if (Holds(displays, &display)) return;
    displays.emplace_back(&display);
    displaySubscriptions.Add<&UIController::OnDisplayStateChange>(display.OnDisplayOpen, this);
    displaySubscriptions.Add<&UIController::OnDisplayStateChange>(display.OnDisplayClose, this);
}

void UIController::Solo(UIDisplay& display) {
    // Index loops: a display's events may register more displays.
    for (size_t i = 0; i < displays.size(); ++i) {
        UIDisplay* d = displays[i].Get();
        if (d && d != &display) d->Close();
    }
    display.Open();
}

void UIController::OpenAll() {
    for (size_t i = 0; i < displays.size(); ++i) {
        if (UIDisplay* d = displays[i].Get()) d->Open();
    }
}

void UIController::CloseAll() {
    for (size_t i = 0; i < displays.size(); ++i) {
        if (UIDisplay* d = displays[i].Get()) d->Close();
    }
}

UIController::Snapshot UIController::GetOpenDisplays() const {
    Snapshot open;
    for (const engine::Ref<UIDisplay>& d : displays) {
        if (d && d->IsOpen()) open.push_back(d);
    }
    return open;
}

const UIController::Snapshot* UIController::GetLastHistory() const {
    return history.empty() ? nullptr : &history.back();
}

// Equal sizes plus every old entry found in the new list means the same set, whatever the order,
// because displays holds no duplicates.
void UIController::SaveToHistory() {
    Snapshot open = GetOpenDisplays();
    if (const Snapshot* last = GetLastHistory();
        last && last->size() == open.size() &&
        std::all_of(last->begin(), last->end(),
                    [&](const engine::Ref<UIDisplay>& d) { return Holds(open, d.Get()); }))
        return;
    history.push_back(std::move(open));
}

void UIController::LoadPreviousHistory() {
    // With {A} then {B} recorded, {B} is dropped and {A} reopened; a single entry has nothing
    // before it. The snapshot that follows finds {A} again and adds nothing.
    if (history.size() < 2) return;
    history.pop_back();
    const Snapshot restore = history.back();  // a copy: the opens below may change the history
    for (size_t i = 0; i < displays.size(); ++i) {
        UIDisplay* d = displays[i].Get();
        if (!d) continue;
        if (Holds(restore, d)) {
            d->Open();
        } else {
            d->Close();
        }
    }
}

void UIController::OnDisplayStateChange(UIDisplay&) {
    if (doSave) StartRoutine(HistoryDelay());
}

engine::Routine UIController::HistoryDelay() {
    // While this is false, further changes start no second routine and simply join the pending
    // snapshot.
    doSave = false;
    co_await engine::NextFrame{};
    SaveToHistory();
    doSave = true;
}

// Records the starting set, so the first change already has something to go back to.
void UIController::OnFirstFrame() {
    StartRoutine(HistoryDelay());
}

void UIController::OnDisable() {
    // Deactivation stops a pending snapshot; without this the history would stop for good.
    doSave = true;
}

}  // namespace Thornquill::UI
