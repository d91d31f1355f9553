// InputSystem: the process-wide input layer. Backends (the window, tests) queue device events;
// Update, the first step of every frame, applies them to the devices in order and lets the
// enabled actions bound to each changed control report their phases.
//
//   engine::InputSystem::QueueKey(engine::Key::A, true);
//   engine::InputSystem::QueueTouch(true, {200.0f, 900.0f});
//   engine::InputSystem::Update();   // callbacks run here, in event order
//
// Within one event, the actions hear the change in the order they were enabled. A touch event
// changes the position (if it moved) before the press, so a press callback reads where the
// touch is. Queues are reserved up front: a steady Update allocates nothing. Main thread only.
// Reset (for tests) forgets queued events and device state and silently returns every enabled
// action to waiting. LastPressKind says whether the player's latest press was a key or a touch
// (the mouse stands in for a touch), for wording that names what the player holds.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/input/InputControl.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Math.h"

namespace engine {

class InputAction;

// A device event as it is queued, for recording and playing back input.
struct QueuedInput {
    enum class Kind : uint8_t { Key, Touch, TouchMove };
    Kind kind = Kind::Key;
    Key key = Key::A;  // Key events
    bool down = false;
    Vector2 position{0.0f};  // Touch and TouchMove events
};

enum class InputKind : uint8_t { Keys, Touch };

class InputSystem {
public:
    // Sees every event as it is queued and decides whether it is kept (a recorder keeps all; a
    // replay keeps only its own). None by default; Reset leaves it in place.
    using QueueFilter = std::function<bool(const QueuedInput&)>;
    static void SetQueueFilter(QueueFilter filter);

    static void QueueKey(Key key, bool down);
    // A touch begins (down) or ends at `position`, in pixels.
    static void QueueTouch(bool down, Vector2 position);
    static void QueueTouchMove(Vector2 position);

    static void Update();
    static void Reset();

    static const Keyboard& keyboard();
    static const Touchscreen& touchscreen();
    // The current value of a control on its device.
    static InputValue ReadControl(const InputControl& control);
    static size_t QueuedEventCount();
    // Before any press: touch on a phone, keys elsewhere.
    static InputKind LastPressKind();

    // Enabled actions register themselves here.
    static void Register(InputAction& action);
    static void Unregister(InputAction& action);
    static size_t EnabledActionCount();
};

}  // namespace engine
