/*
 * Checks how control paths become input controls and how raw values are read. Tables of paths go
 * through ParseControlPath, whose empty optional means rejection; the helpers below build the
 * controls that accepted paths must equal. Key names are tested as a round trip over the key
 * range, and input values are read as types other than their own.
 */
#include "engine/input/InputControl.h"

#include <gtest/gtest.h>

#include "engine/input/Keyboard.h"

namespace {

using engine::ControlType;
using engine::InputControl;
using engine::InputDevice;
using engine::Key;
using engine::TouchControl;

// A key is a Button here, so the type is fixed; Touch takes it as an argument because Position is
// a Vector2 and Press a Button.
InputControl KeyControl(Key k) {
    return {InputDevice::Keyboard, static_cast<uint16_t>(k), ControlType::Button};
}
InputControl Touch(TouchControl c, ControlType t) {
    return {InputDevice::Touchscreen, static_cast<uint16_t>(c), t};
}

TEST(InputControlTest, ParsesKnownPathsAsWrittenAndInAnyCase) {
    struct Case {
        const char* path;
        InputControl expected;
    };
    // The primaryTouch segment is optional: with or without it, a path yields the same control.
    const Case cases[] = {
        {"<Keyboard>/a", KeyControl(Key::A)},
        {"<Keyboard>/d", KeyControl(Key::D)},
        {"<Keyboard>/z", KeyControl(Key::Z)},
        {"<Keyboard>/space", KeyControl(Key::Space)},
        {"<Keyboard>/escape", KeyControl(Key::Escape)},
        {"<Keyboard>/enter", KeyControl(Key::Enter)},
        {"<Keyboard>/leftArrow", KeyControl(Key::LeftArrow)},
        {"<Keyboard>/downArrow", KeyControl(Key::DownArrow)},
        {"<keyboard>/A", KeyControl(Key::A)},
        {"<Touchscreen>/primaryTouch/position",
         Touch(TouchControl::Position, ControlType::Vector2)},
        {"<Touchscreen>/position", Touch(TouchControl::Position, ControlType::Vector2)},
        {"<Touchscreen>/Press", Touch(TouchControl::Press, ControlType::Button)},
        {"<Touchscreen>/primaryTouch/press", Touch(TouchControl::Press, ControlType::Button)},
    };
    for (const Case& c : cases) {
        const auto parsed = engine::ParseControlPath(c.path);
        // Must be an ASSERT: the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << c.path;
        EXPECT_EQ(*parsed, c.expected) << c.path;
    }
}

TEST(InputControlTest, RejectsMalformedAndUnknownPaths) {
    const char* bad[] = {
        "",
        "<Keyboard>",
        "<Keyboard>/",
        "Keyboard/a",
        "<Keyboard/a",
        "<Keyboard>a",
        "<Keyboard>/aa",
        "<Keyboard>/a/b",
        " <Keyboard>/a",
        "<Keyboard>/a ",
        "<Mouse>/leftButton",
        "<>/a",
        "<Touchscreen>/primaryTouch",
        "<Touchscreen>/primaryTouch/",
        "<Touchscreen>/secondaryTouch/position",
        "<Touchscreen>/position/x",
    };
    for (const char* path : bad) {
        EXPECT_FALSE(engine::ParseControlPath(path).has_value()) << '"' << path << '"';
    }
}

TEST(InputControlTest, EveryKeyNameParsesBackToItsKey) {
    for (int i = 0; i < engine::kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = engine::KeyName(key);
        // Prints the index, since a key without a name has nothing else to show.
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(engine::KeyFromName(name), key) << name;
    }
    EXPECT_EQ(engine::KeyName(Key::Count), "");
}

TEST(InputControlTest, ValuesReadAcrossTypes) {
    const engine::InputValue button{ControlType::Button, {1.0f, 0.0f}};
    EXPECT_EQ(button.As<float>(), 1.0f);
    EXPECT_EQ(button.As<engine::Vector2>(), engine::Vector2(1.0f, 0.0f));
    EXPECT_TRUE(button.Pressed());
    const engine::InputValue position{ControlType::Vector2, {3.0f, 4.0f}};
    // A Vector2 read as a float gives its length: sqrt(9 + 16) = 5.
    EXPECT_EQ(position.As<float>(), 5.0f);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_FALSE((engine::InputValue{ControlType::Button, {0.4f, 0.0f}}.Pressed()));
}

}  // namespace
