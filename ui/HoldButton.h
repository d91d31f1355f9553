// HoldButton: an interface button that reports being held down, not only clicked. It invokes
// OnButtonDown on press, OnButtonUp when the press ends (released, or the pointer slides off
// while held) and OnButtonHold on every frame of holding, and counts the time held (scaled
// time). Everything an ordinary button does (visual states, onClick) still applies.
//
//   auto& gas = obj.AddComponent<Thornquill::UI::HoldButton>();
//   gas.OnButtonHold.AddListener([&] { car.Accelerate(); });
//   gas.onUp().AddListener([&] { car.Coast(); });
#pragma once

#include "engine/events/BoundEvent.h"
#include "engine/ui/Button.h"

namespace Thornquill::UI {

class HoldButton : public engine::Button {
    ENGINE_COMPONENT(HoldButton)
public:
    engine::BoundEvent<> OnButtonDown;
    engine::BoundEvent<> OnButtonUp;
    engine::BoundEvent<> OnButtonHold;

    void Fields(engine::FieldVisitor& v) override;

    engine::BoundEvent<>& onDown() { return OnButtonDown; }
    engine::BoundEvent<>& onUp() { return OnButtonUp; }
    bool IsHeld() const { return isHeld; }
    float CurrentHeldTime() const { return currentHeldTime; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;

protected:
    // Ends the hold: not held, no time held.
    virtual void OnHoldEnd();
    // Called on every frame of holding, after the held time has grown.
    virtual void OnHold() {}

    void OnFrame() override;
    void OnDisable() override;

    bool isHeld = false;
    float currentHeldTime = 0.0f;
};

}  // namespace Thornquill::UI
