/*
 * Turns pointer events into a hold: a press sets isHeld, OnFrame adds up the time while it lasts,
 * and a release, an exit or disabling clears both fields.
 */
#include "ui/HoldButton.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace Thornquill::UI {

void HoldButton::Fields(engine::FieldVisitor& v) {
    engine::Button::Fields(v);
    engine::Visit(v, "OnButtonDown", OnButtonDown);
    engine::Visit(v, "OnButtonUp", OnButtonUp);
    engine::Visit(v, "OnButtonHold", OnButtonHold);
}

void HoldButton::OnPointerDown(const engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    OnButtonDown.Invoke();
    isHeld = true;
}

void HoldButton::OnPointerUp(const engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    OnButtonUp.Invoke();
    OnHoldEnd();
}

void HoldButton::OnPointerExit(const engine::PointerEventData& e) {
    // Leaving counts only as the end of a hold; otherwise it is ignored entirely.
    if (!isHeld) return;
    engine::Button::OnPointerExit(e);
    OnButtonUp.Invoke();
    OnHoldEnd();
}

void HoldButton::OnHoldEnd() {
    isHeld = false;
    currentHeldTime = 0.0f;
}

// Listeners run before the time grows, so on the first held frame they read 0 from
// CurrentHeldTime, while OnHold already sees that frame's delta.
void HoldButton::OnFrame() {
    if (!isHeld) return;
    OnButtonHold.Invoke();
    currentHeldTime += engine::Time::DeltaTime();
    OnHold();
}

// Resets the fields directly, so disabling during a hold sends no OnButtonUp and runs no OnHoldEnd
// override.
void HoldButton::OnDisable() {
    engine::Button::OnDisable();
    isHeld = false;
    currentHeldTime = 0.0f;
}

}  // namespace Thornquill::UI
