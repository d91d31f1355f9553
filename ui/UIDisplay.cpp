/*
 * Opens and closes a panel by driving two optional tweens, or by switching the scene object's
 * activity where a tween is not set. Open and Close first check the current state, then raise the
 * display event, finish an opposite tween still in flight and start their own. Enable and Disable
 * arrive at once and skip the state check, so their events are raised even if nothing changes.
 * OnCreate finds the controller and registers with it; OnFirstFrame applies startEvent.
 */
#include "ui/UIDisplay.h"

#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/events/BoundEvent.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "ui/UIController.h"

namespace Thornquill::UI {

namespace {
const bool kBindable = engine::RegisterOperation<&UIDisplay::Open>("Open") &&
                       engine::RegisterOperation<&UIDisplay::Close>("Close") &&
                       engine::RegisterOperation<&UIDisplay::Toggle>("Toggle") &&
                       engine::RegisterOperation<&UIDisplay::Solo>("Solo");
}  // namespace

void UIDisplay::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "openTween", openTween);
    engine::Visit(v, "closeTween", closeTween);
    engine::Visit(v, "startEvent", startEvent);
    engine::Visit(v, "controller", controller);
}

UIDisplay::DisplayState UIDisplay::CurrentDisplayState() const {
    // Tweens are asked before activity, because a panel stays active while it animates out and
    // would otherwise count as Open.
    if (const UITween* close = closeTween.Get();
        close && close->TweenState() == UITween::State::TweeningOut)
        return DisplayState::Closing;
    if (const UITween* open = openTween.Get();
        open && open->TweenState() == UITween::State::TweeningIn)
        return DisplayState::Opening;
    return isActiveAndEnabled() ? DisplayState::Open : DisplayState::Closed;
}

bool UIDisplay::IsOpen() const {
    const DisplayState s = CurrentDisplayState();
    return s == DisplayState::Open || s == DisplayState::Opening;
}

void UIDisplay::Open() {
    if (IsOpen()) return;
    // Raised before anything moves, so handlers still see IsOpen() as false.
    OnDisplayOpen.Raise(*this);
    // Finishing the close tween deactivates the panel, so it has to happen before the panel is
    // shown below; the other way round it would end up hidden.
    if (UITween* close = closeTween.Get();
        close && close->TweenState() == UITween::State::TweeningOut)
        close->FinishTween();
    UITween* open = openTween.Get();
    if (open) {
        open->TweenIn();
    } else {
        sceneObject().SetActive(true);
    }
    // A close tween left its out pose behind (hidden, shrunk or away). Another kind of open
    // tween does not undo it, and neither does no open tween at all, so the close tween is
    // brought back in at once in both cases.
    if (UITween* close = closeTween.Get(); close && (!open || typeid(*close) != typeid(*open)))
        close->InstantTweenIn();
}

void UIDisplay::Close() {
    const DisplayState s = CurrentDisplayState();
    if (s == DisplayState::Closed || s == DisplayState::Closing) return;
    OnDisplayClose.Raise(*this);
    // Ends a half-done opening at its full pose, with its end events, so a separate open tween
    // does not keep running against the close.
    if (UITween* open = openTween.Get(); open && open->TweenState() == UITween::State::TweeningIn)
        open->FinishTween();
    if (UITween* close = closeTween.Get()) {
        close->TweenOut();
    } else {
        sceneObject().SetActive(false);
    }
}

void UIDisplay::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void UIDisplay::Enable() {
    OnDisplayOpen.Raise(*this);
    UITween* open = openTween.Get();
    if (open) {
        open->InstantTweenIn();
    } else {
        sceneObject().SetActive(true);
    }
    // A single component used for both directions has already arrived above; calling it again
    // would raise its events twice.
    if (UITween* close = closeTween.Get(); close && close != open) close->InstantTweenIn();
}

void UIDisplay::Disable() {
    OnDisplayClose.Raise(*this);
    if (UITween* close = closeTween.Get()) {
        close->InstantTweenOut();
    } else {
        sceneObject().SetActive(false);
    }
}

void UIDisplay::FindController() {
    // With a parent the hierarchy decides, even against the designer's choice.
    if (const engine::SceneObject* parent = sceneObject().Parent())
        controller = parent->GetComponentInParent<UIController>();
}

void UIDisplay::Solo() {
    // Covers a display that gained a parent after OnCreate. This lookup sets the controller but
    // does not register the display with it.
    if (!controller) FindController();
    if (UIController* c = controller.Get()) {
        c->Solo(*this);
    } else {
        engine::Log::Warning(
            "(Thornquill/UI/UIDisplay): Attempting to solo a UIDisplay without a UIController");
    }
}

void UIDisplay::OnCreate() {
    FindController();
    if (UIController* c = controller.Get()) c->Register(*this);
}

void UIDisplay::OnFirstFrame() {
    switch (startEvent) {
        case StartEvent::None:
            break;
        case StartEvent::Open:
            // Open() returns early on a panel that already counts as open, so an active one is
            // hidden first to let its opening run.
            sceneObject().SetActive(false);
            Open();
            break;
        case StartEvent::Enabled:
            Enable();
            break;
        case StartEvent::Disabled:
            Disable();
            break;
    }
}

}  // namespace Thornquill::UI
