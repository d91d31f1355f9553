// InputAction: a named action of an action map, bound to device controls by binding paths; it
// reports its phases to callbacks from InputSystem::Update.
//
//   engine::InputAction& left = map.AddAction("Left", engine::InputActionType::Button, "Button");
//   left.AddBinding("<Keyboard>/a");
//   left.performed.Add<&PlayerController::TurnLeft>(this);
//   map.Enable();
//
// Button: a press (any bound control reaching the press point) reports started then performed
// in the same update; the release of the last held control reports canceled. PassThrough:
// every change of a bound control's value reports performed with that value; nothing else.
// Initial state check: on the first update after enabling, a Button whose control is already
// held reports started and performed, and a PassThrough whose control is actuated reports
// performed. Without it an action needs a fresh change.
// A disabled action reports nothing and reads zero. Disabling an action that is in progress (a
// Button held, a PassThrough that has reported a value) reports canceled at once, with a zero
// value, so that state kept from started/performed is always undone (a held steering key's
// "turn" never stays stuck); a handler that disables the action, even re-enabling it at once,
// ends the report it was called from, so the handlers after it never hear the press it undid.
// Destroying an action reports nothing: it may not be destroyed from one of its own callbacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionCallbacks.h"
#include "engine/input/InputCallbackContext.h"
#include "engine/input/InputControl.h"

namespace engine {

class InputActionMap;

enum class InputActionType : uint8_t { Button = 0, PassThrough = 1 };

std::string_view InputActionTypeName(InputActionType type);
std::optional<InputActionType> InputActionTypeFromName(std::string_view name);

struct InputBinding {
    std::string path;
    InputControl control;  // resolved once, when the binding was added
};

class InputAction {
public:
    using CallbackContext = InputCallbackContext;

    InputAction(InputActionMap& map, std::string name, InputActionType type,
                std::string expectedControlType, bool initialStateCheck);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    InputActionCallbacks started;
    InputActionCallbacks performed;
    InputActionCallbacks canceled;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    InputActionMap& actionMap() const { return *map_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // Parses the path now. A path naming no known control is logged as an error and the
    // binding is not added (returns false).
    bool AddBinding(std::string_view path);
    // The same, for chaining when building.
    InputAction& WithBinding(std::string_view path) {
        AddBinding(path);
        return *this;
    }

    void Enable();
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }

    // The value last reported (zero while disabled or released): float or engine::Vector2.
    template <class T>
    T ReadValue() const {
        return value_.As<T>();
    }
    bool IsPressed() const;

    // Called by InputSystem.
    void OnControlChanged(const InputControl& control);
    void RunInitialStateCheck();
    bool initialStateCheckPending() const { return initialCheckPending_; }
    void ResetState();  // forgets press and value silently

private:
    bool BoundTo(const InputControl& control) const;
    bool AnyBoundControlPressed() const;
    InputValue ZeroValue() const;
    void Report(InputActionPhase phase);

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    std::vector<InputBinding> bindings_;

    bool enabled_ = false;
    bool pressed_ = false;  // Button: the press has been reported
    bool initialCheckPending_ = false;
    uint32_t undoings_ = 0;  // disables and resets: a report in progress stops when it changes
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
};

}  // namespace engine
