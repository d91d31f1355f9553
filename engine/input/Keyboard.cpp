/*
 * Translates between keys and their binding-path names and keeps one pressed bit per key. The enum
 * value is the index into both the name table and the bitset, so lookups by key check the range
 * first. Set reports whether the bit flipped, which decides if InputSystem notifies the actions.
 */
#include "engine/input/Keyboard.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace engine {

namespace {

// The order must match the Key enum. A name left out would leave an empty entry at the end, which
// an empty name would then match.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "a",      "b",     "c",         "d",          "e",       "f",         "g", "h", "i",
    "j",      "k",     "l",         "m",          "n",       "o",         "p", "q", "r",
    "s",      "t",     "u",         "v",          "w",       "x",         "y", "z", "space",
    "escape", "enter", "leftArrow", "rightArrow", "upArrow", "downArrow",
};

bool InRange(Key key) {
    return static_cast<unsigned>(key) < static_cast<unsigned>(kKeyCount);
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (input_detail::EqualsIgnoreCase(name, kNames[static_cast<size_t>(i)])) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    return InRange(key) ? kNames[static_cast<size_t>(key)] : std::string_view{};
}

bool Keyboard::IsPressed(Key key) const {
    return InRange(key) && keys_.test(static_cast<size_t>(key));
}

bool Keyboard::Set(Key key, bool down) {
    // The range test must come first, since bitset::test throws on a bad index.
    if (!InRange(key) || keys_.test(static_cast<size_t>(key)) == down) return false;
    keys_.set(static_cast<size_t>(key), down);
    return true;
}

}  // namespace engine
