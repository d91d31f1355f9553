// Keyboard: the keyboard device, a pressed flag per key.
//
//   engine::InputSystem::QueueKey(engine::Key::A, true);     // from the backend or a test
//   engine::InputSystem::Update();
//   bool held = engine::InputSystem::keyboard().IsPressed(engine::Key::A);
//
// Keys change only through queued events processed by InputSystem::Update, so the device and
// the actions bound to it always agree. Key names are those of binding paths ("a", "space",
// "leftArrow"), matched without regard to case.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : uint16_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Enter,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

std::optional<Key> KeyFromName(std::string_view name);
// The binding-path name of a key ("a", "leftArrow"); "" for an out-of-range value.
std::string_view KeyName(Key key);

class Keyboard {
public:
    bool IsPressed(Key key) const;
    bool AnyKeyPressed() const { return keys_.any(); }

private:
    friend class InputSystem;
    // True if the key's state changed.
    bool Set(Key key, bool down);
    void Clear() { keys_.reset(); }

    std::bitset<kKeyCount> keys_;
};

}  // namespace engine
