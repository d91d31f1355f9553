/*
 * Follows the hold through the base class's hooks, turning held time into a fill amount and firing
 * once the threshold is passed.
 */
#include "ui/TimedHoldButton.h"

#include "engine/reflect/FieldVisitor.h"

namespace Thornquill::UI {

void TimedHoldButton::Fields(engine::FieldVisitor& v) {
    HoldButton::Fields(v);
    engine::Visit(v, "progressImage", progressImage);
    engine::Visit(v, "holdActivationTime", holdActivationTime);
    engine::Visit(v, "OnHoldTimerFinish", OnHoldTimerFinish);
}

void TimedHoldButton::SetFill(float amount) {
    if (engine::Image* image = progressImage.Get()) image->SetFillAmount(amount);
}

void TimedHoldButton::OnEnable() {
    // Disabling during a hold skips OnHoldEnd, so a fill left part-way is emptied here.
    HoldButton::OnEnable();
    if (engine::Image* image = progressImage.Get()) {
        image->type = engine::Image::Type::Filled;
        image->SetFillAmount(0.0f);
    }
}

void TimedHoldButton::OnHold() {
    if (progressImage) {
        // A zero hold time is full as soon as any time has passed (no 0 / 0).
        SetFill(holdActivationTime > 0.0f ? currentHeldTime / holdActivationTime
                                          : (currentHeldTime > 0.0f ? 1.0f : 0.0f));
    }
    if (currentHeldTime > holdActivationTime) {
        OnHoldTimerFinish.Invoke();
        // Only isHeld is cleared: OnFrame then stops calling OnHold, which prevents a second
        // firing, while the time and fill stay until the release runs OnHoldEnd.
        isHeld = false;
    }
}

void TimedHoldButton::OnHoldEnd() {
    HoldButton::OnHoldEnd();
    SetFill(0.0f);
}

}  // namespace Thornquill::UI
