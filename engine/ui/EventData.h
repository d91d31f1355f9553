// What the interface event system hands to an element with each event. The scene-object
// pointers are valid during the call only; keep a Ref to hold on to one.
//
//   void OnPointerDown(const engine::PointerEventData& e) override {
//       dragStart = e.position;
//   }
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// A pointer (the mouse, or one touch), in screen pixels with y up.
struct PointerEventData {
    Vector2 position{0.0f};
    Vector2 delta{0.0f};                  // since the previous pointer event
    Vector2 pressPosition{0.0f};          // where the current press began
    SceneObject* hit = nullptr;           // the topmost element under the pointer
    SceneObject* pointerEnter = nullptr;  // the element the pointer is over
    SceneObject* pointerPress = nullptr;  // the element that took the press
    SceneObject* pointerDrag = nullptr;   // the element being dragged
    bool pressed = false;                 // the pointer is down
    bool dragging = false;
    bool eligibleForClick = false;  // the press can still become a click
};

// Selection events.
struct BaseEventData {
    SceneObject* selected = nullptr;  // the selected element after the change
};

enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A navigation move (keys or a gamepad direction) for the selected element.
struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector{0.0f};
};

}  // namespace engine
