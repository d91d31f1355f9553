// TouchControls: the touch action set "TouchControls" — map "Touch" with "TouchPosition" (a
// pass-through Vector2, <Touchscreen>/primaryTouch/position, pixels) and "TouchPress" (a
// button, <Touchscreen>/Press; Space and Enter press it too, so a key does what a tap does).
//
//   TouchControls touch;
//   touch.Enable();
//   touch.Touch().TouchPress().started.Add<&ScoreTickerBehaviour::SkipCounting>(this);
//   float x = touch.Touch().TouchPosition().ReadValue<engine::Vector2>().x;
//
// The set owns its asset; everything asset-wide is forwarded to it. Each holder creates its own
// set; several sets hear the same touch. Moving the set keeps its actions where they are.
#pragma once

#include "engine/input/InputActionSet.h"

class TouchControls : public engine::InputActionSet {
public:
    // Receives every phase of both actions, once SetCallbacks names it.
    class ITouchActions {
    public:
        virtual void OnTouchPosition(const engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouchPress(const engine::InputAction::CallbackContext& context) = 0;

    protected:
        ~ITouchActions() = default;
    };

    // A view of the "Touch" map; valid while the set lives.
    class TouchActions {
    public:
        explicit TouchActions(TouchControls& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction& TouchPosition() const { return *wrapper_->touchPosition_; }
        engine::InputAction& TouchPress() const { return *wrapper_->touchPress_; }
        engine::InputActionMap& Get() const { return *wrapper_->touch_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Replaces the interface receiving the map's callbacks; null removes it.
        void SetCallbacks(ITouchActions* instance) const;

    private:
        TouchControls* wrapper_;
    };

    TouchControls();
    TouchControls(TouchControls&&) = default;
    TouchControls& operator=(TouchControls&&) = default;

    TouchActions Touch() { return TouchActions(*this); }

private:
    engine::InputActionMap* touch_;
    engine::InputAction* touchPosition_;
    engine::InputAction* touchPress_;
    ITouchActions* touchCallbacks_ = nullptr;  // not owned
};
