// Touchscreen: the touchscreen device, tracking its primary touch (press state and position in
// pixels, origin at the screen's bottom-left as the backend reports it).
//
//   engine::InputSystem::QueueTouch(true, {200, 900});   // finger down
//   engine::InputSystem::QueueTouchMove({260, 900});     // finger moves
//   engine::InputSystem::QueueTouch(false, {260, 900});  // finger up
//   engine::InputSystem::Update();
//   engine::Vector2 p = engine::InputSystem::touchscreen().position();
//
// The position keeps its last value after the touch ends. Changes come only from events
// processed by InputSystem::Update.
#pragma once

#include "engine/math/Math.h"

namespace engine {

class Touchscreen {
public:
    bool IsPressed() const { return pressed_; }
    Vector2 position() const { return position_; }

private:
    friend class InputSystem;
    // Each returns true if the value changed.
    bool SetPressed(bool down);
    bool SetPosition(Vector2 position);
    void Clear();

    bool pressed_ = false;
    Vector2 position_{0.0f, 0.0f};
};

}  // namespace engine
