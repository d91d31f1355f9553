// InputControl: a reference to one control of one input device, resolved from a binding path.
//
//   std::optional<engine::InputControl> c = engine::ParseControlPath("<Keyboard>/a");
//   engine::InputValue v = engine::InputSystem::ReadControl(*c);   // current value
//
// Paths are "<Device>/control[/sub]", matched without regard to case, as designers type them
// both ways ("<Touchscreen>/Press"). Known controls:
//   <Keyboard>/a … /z, /space, /escape, /enter, /leftArrow, /rightArrow, /upArrow, /downArrow
//   <Touchscreen>/press, /position, /primaryTouch/press, /primaryTouch/position
// (the touchscreen tracks its primary touch only, so press and primaryTouch/press are one control).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

enum class InputDevice : uint8_t { Keyboard = 0, Touchscreen = 1 };

// A button reads 0 or 1 in x; a Vector2 control reads both components.
enum class ControlType : uint8_t { Button = 0, Vector2 = 1 };

// Touchscreen control ids.
enum class TouchControl : uint16_t { Press = 0, Position = 1 };

struct InputControl {
    InputDevice device = InputDevice::Keyboard;
    uint16_t id = 0;  // a Key for the keyboard, a TouchControl for the touchscreen
    ControlType type = ControlType::Button;
    friend bool operator==(const InputControl&, const InputControl&) = default;
};

// The value of a control or action. Reading a button as a Vector2 gives (value, 0); reading a
// Vector2 as a float gives its length (its actuation).
struct InputValue {
    ControlType type = ControlType::Button;
    Vector2 value{0.0f, 0.0f};

    template <class T>
    T As() const;
    // Pressed: actuated at least to the press point.
    bool Pressed() const;
};

// Actuation at which a button-like reading counts as pressed.
inline constexpr float kPressPoint = 0.5f;

template <>
inline float InputValue::As<float>() const {
    return type == ControlType::Button ? value.x : glm::length(value);
}
template <>
inline Vector2 InputValue::As<Vector2>() const {
    return value;
}
inline bool InputValue::Pressed() const {
    return As<float>() >= kPressPoint;
}

// The control named by a binding path, or nothing if the path names no known control.
std::optional<InputControl> ParseControlPath(std::string_view path);

}  // namespace engine
