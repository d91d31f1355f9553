// UIDisplay: one interface panel that can be opened and closed, with an optional tween for
// opening and another for closing (they may be the same component). A UIController on an
// ancestor registers it, so it can be shown alone (Solo) and restored by the history.
//
//   auto& display = panel.AddComponent<Thornquill::UI::UIDisplay>();
//   display.openTween = panel.GetComponent<Thornquill::UI::UITweenScale>();
//   display.closeTween = display.openTween;
//   display.startEvent = Thornquill::UI::UIDisplay::StartEvent::Disabled;   // hidden at start
//   display.Open();           // plays the open tween
//   display.Toggle();         // closes again
//
// The state is derived on every query from the tweens and the panel's activity. A display with
// a close tween but no open tween opens by showing its scene object and bringing the close
// tween back in at once, so it is never left open but invisible in the close tween's out pose.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "ui/UITween.h"

namespace Thornquill::UI {

class UIController;

class UIDisplay : public engine::Component {
    ENGINE_COMPONENT(UIDisplay)
public:
    enum class StartEvent : int32_t { None = 0, Open = 1, Enabled = 2, Disabled = 3 };
    enum class DisplayState : int32_t { Closed = 0, Closing = 1, Open = 2, Opening = 3 };
    using UIDisplayEvent = void(UIDisplay& display);

    engine::Ref<UITween> openTween;
    engine::Ref<UITween> closeTween;
    StartEvent startEvent = StartEvent::None;
    engine::Ref<UIController> controller;

    engine::Event<UIDisplay&> OnDisplayOpen;
    engine::Event<UIDisplay&> OnDisplayClose;

    void Fields(engine::FieldVisitor& v) override;

    DisplayState CurrentDisplayState() const;
    bool IsOpen() const;

    void Open();
    void Close();
    void Toggle();
    void Solo();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // Open or close at once, without animation.
    void Enable();
    void Disable();
    void FindController();
};

}  // namespace Thornquill::UI
