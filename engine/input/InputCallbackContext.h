// InputCallbackContext (also InputAction::CallbackContext): what an action callback is told —
// the action, the phase being reported and the action's value at that moment.
//
//   void PlayerController::TurnLeft(engine::InputAction::CallbackContext context) {
//       if (context.performed()) turn -= context.ReadValue<float>();
//   }
//
// The value is a snapshot: a canceled callback reads zero even if the control is still held
// (the action was disabled).
#pragma once

#include <cstdint>

#include "engine/input/InputControl.h"

namespace engine {

class InputAction;

enum class InputActionPhase : uint8_t { Disabled, Waiting, Started, Performed, Canceled };

class InputCallbackContext {
public:
    InputCallbackContext(InputAction& action, InputActionPhase phase, InputValue value)
        : action_(&action), phase_(phase), value_(value) {}

    InputAction& action() const { return *action_; }
    InputActionPhase phase() const { return phase_; }
    bool started() const { return phase_ == InputActionPhase::Started; }
    bool performed() const { return phase_ == InputActionPhase::Performed; }
    bool canceled() const { return phase_ == InputActionPhase::Canceled; }

    // float or engine::Vector2.
    template <class T>
    T ReadValue() const {
        return value_.As<T>();
    }
    bool ReadValueAsButton() const { return value_.Pressed(); }

private:
    InputAction* action_;
    InputActionPhase phase_;
    InputValue value_;
};

}  // namespace engine
