/*
 * Turns control changes into started, performed and canceled reports. A control change or the
 * initial check updates pressed_ and value_, then Report sets phase_ and calls the matching
 * callback list. State is written before each report, because a handler may enable or disable this
 * same action, and the code after a report tests the members again. undoings_ tells an interrupted
 * report that its press was undone.
 */
#include "engine/input/InputAction.h"

#include <fmt/format.h>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"
#include "engine/input/NameMatch.h"
#include "engine/platform/Log.h"

namespace engine {

std::string_view InputActionTypeName(InputActionType type) {
    return type == InputActionType::PassThrough ? "PassThrough" : "Button";
}

std::optional<InputActionType> InputActionTypeFromName(std::string_view name) {
    if (input_detail::EqualsIgnoreCase(name, "Button")) return InputActionType::Button;
    if (input_detail::EqualsIgnoreCase(name, "PassThrough")) return InputActionType::PassThrough;
    return std::nullopt;
}

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type,
                         std::string expectedControlType, bool initialStateCheck)
    : map_(&map),
      name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      initialStateCheck_(initialStateCheck) {
    // No binding exists yet, so this zero has the Button control type until the first binding
    // arrives.
    value_ = ZeroValue();
    const std::string path = map_->name() + "/" + name_;
    started.SetLabel(fmt::format("Input callback '{}' started", path));
    performed.SetLabel(fmt::format("Input callback '{}' performed", path));
    canceled.SetLabel(fmt::format("Input callback '{}' canceled", path));
}

InputAction::~InputAction() {
    // Enable registers and Disable unregisters, so a disabled action has nothing to remove here.
    if (enabled_) InputSystem::Unregister(*this);
}

bool InputAction::AddBinding(std::string_view path) {
    const std::optional<InputControl> control = ParseControlPath(path);
    if (!control) {
        Log::Error(
            fmt::format("Input binding \"{}\" of action \"{}/{}\" names no known control; "
                        "the binding is ignored",
                        path, map_->name(), name_));
        return false;
    }
    bindings_.push_back({std::string(path), *control});
    // The first binding decides the type of the zero value; later bindings leave value_ alone.
    if (bindings_.size() == 1 && !pressed_) value_ = ZeroValue();
    return true;
}

void InputAction::Enable() {
    // A second Enable must neither register again nor wipe a press in progress.
    if (enabled_) return;
    enabled_ = true;
    pressed_ = false;
    value_ = ZeroValue();
    phase_ = InputActionPhase::Waiting;
    initialCheckPending_ = initialStateCheck_;
    InputSystem::Register(*this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Judged by phase because a PassThrough never sets pressed_; its phase stays Performed after a
    // report.
    const bool inProgress =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    enabled_ = false;
    // Ends a started or performed report that this call is nested in.
    ++undoings_;
    initialCheckPending_ = false;
    pressed_ = false;
    value_ = ZeroValue();
    InputSystem::Unregister(*this);
    // Comes after the state is cleared, so handlers see a disabled action, and an Enable made by
    // one of them is not overwritten.
    if (inProgress) Report(InputActionPhase::Canceled);
    if (!enabled_) phase_ = InputActionPhase::Disabled;  // a canceled handler may re-enable
}

bool InputAction::IsPressed() const {
    if (!enabled_) return false;
    return type_ == InputActionType::Button ? pressed_ : value_.Pressed();
}

void InputAction::OnControlChanged(const InputControl& control) {
    if (!enabled_ || !BoundTo(control)) return;
    if (type_ == InputActionType::PassThrough) {
        value_ = InputSystem::ReadControl(control);
        Report(InputActionPhase::Performed);
        return;
    }
    // Combines all bindings: with two keys bound, pressing the second while the first is held
    // leaves down equal to pressed_, so nothing is reported and value_ keeps the first key's
    // reading.
    const bool down = AnyBoundControlPressed();
    if (down == pressed_) return;
    pressed_ = down;
    if (down) {
        value_ = InputSystem::ReadControl(control);
        Report(InputActionPhase::Started);
        // A started handler may have disabled (and even re-enabled) the action.
        if (enabled_ && pressed_) Report(InputActionPhase::Performed);
    } else {
        value_ = ZeroValue();
        Report(InputActionPhase::Canceled);
    }
}

void InputAction::RunInitialStateCheck() {
    initialCheckPending_ = false;
    if (!enabled_) return;
    for (const InputBinding& b : bindings_) {
        const InputValue v = InputSystem::ReadControl(b.control);
        if (type_ == InputActionType::PassThrough) {
            // A PassThrough accepts a nonzero reading, while a Button must satisfy Pressed().
            if (v.As<float>() == 0.0f) continue;
            value_ = v;
            Report(InputActionPhase::Performed);
            return;
        }
        if (!v.Pressed()) continue;
        // A control change handled before this check has already reported the press, so started
        // must not be sent twice.
        if (pressed_) return;
        pressed_ = true;
        value_ = v;
        Report(InputActionPhase::Started);
        if (enabled_ && pressed_) Report(InputActionPhase::Performed);
        return;
    }
}

void InputAction::ResetState() {
    // No canceled report follows, but a started or performed report still running stops here too.
    ++undoings_;
    pressed_ = false;
    initialCheckPending_ = false;
    value_ = ZeroValue();
    phase_ = enabled_ ? InputActionPhase::Waiting : InputActionPhase::Disabled;
}

bool InputAction::BoundTo(const InputControl& control) const {
    for (const InputBinding& b : bindings_) {
        if (b.control == control) return true;
    }
    return false;
}

bool InputAction::AnyBoundControlPressed() const {
    for (const InputBinding& b : bindings_) {
        if (InputSystem::ReadControl(b.control).Pressed()) return true;
    }
    return false;
}

InputValue InputAction::ZeroValue() const {
    return {bindings_.empty() ? ControlType::Button : bindings_.front().control.type, {0, 0}};
}

void InputAction::Report(InputActionPhase phase) {
    phase_ = phase;
    const InputCallbackContext context(*this, phase, value_);
    if (phase == InputActionPhase::Canceled) {
        canceled.Invoke(context);  // every handler hears it: each may have state to undo
        // If a handler enabled the action or caused another report, phase_ has moved on and must
        // be kept.
        if (phase_ == InputActionPhase::Canceled) {
            phase_ = enabled_ ? InputActionPhase::Waiting : InputActionPhase::Disabled;
        }
        return;
    }
    // A handler that disabled the action (even re-enabling it) has had the press canceled for
    // everyone; a handler after it must not hear the press, since no release would undo it.
    const uint32_t undoings = undoings_;
    InputActionCallbacks& list = phase == InputActionPhase::Started ? started : performed;
    // If undoings_ was 3 at the start, a handler that disables and re-enables leaves it at 4 and
    // the report ends; testing enabled_ would miss that, as it is true again.
    list.InvokeUntil(context, [this, undoings] { return undoings_ != undoings; });
}

}  // namespace engine
