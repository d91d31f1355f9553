/*
 * Turns a binding path such as "<Keyboard>/a" into a device, a control id and a value type. The
 * device part selects the name table, and an unknown device or control gives nullopt without
 * logging.
 */
#include "engine/input/InputControl.h"

#include "engine/input/Keyboard.h"
#include "engine/input/NameMatch.h"

namespace engine {

namespace {

using input_detail::EqualsIgnoreCase;

std::optional<InputControl> TouchscreenControl(std::string_view control) {
    struct Name {
        std::string_view path;
        TouchControl id;
        ControlType type;
    };
    // Two spellings share each id and type, so bindings written either way resolve to the same
    // control.
    static constexpr Name kNames[] = {
        {"press", TouchControl::Press, ControlType::Button},
        {"primaryTouch/press", TouchControl::Press, ControlType::Button},
        {"position", TouchControl::Position, ControlType::Vector2},
        {"primaryTouch/position", TouchControl::Position, ControlType::Vector2},
    };
    for (const Name& n : kNames) {
        if (EqualsIgnoreCase(control, n.path)) {
            return InputControl{InputDevice::Touchscreen, static_cast<uint16_t>(n.id), n.type};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<InputControl> ParseControlPath(std::string_view path) {
    if (path.size() < 2 || path.front() != '<') return std::nullopt;
    const size_t close = path.find('>');
    // The length test must come before path[close + 1], which would otherwise read past the end
    // for "<Keyboard>".
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') {
        return std::nullopt;
    }
    // For "<Keyboard>/a", close is 9: the device is the 8 characters from 1, and the control
    // starts at 11.
    const std::string_view device = path.substr(1, close - 1);
    const std::string_view control = path.substr(close + 2);
    if (EqualsIgnoreCase(device, "Keyboard")) {
        const std::optional<Key> key = KeyFromName(control);
        if (!key) return std::nullopt;
        return InputControl{InputDevice::Keyboard, static_cast<uint16_t>(*key),
                            ControlType::Button};
    }
    if (EqualsIgnoreCase(device, "Touchscreen")) return TouchscreenControl(control);
    return std::nullopt;
}

}  // namespace engine
