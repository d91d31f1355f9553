/*
 * Turns the touchscreen's state into pointer events by comparing each frame with the one before,
 * so the frame of a press sends only a down, whatever the movement.
 */
#include "app/InterfacePointer.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/UIEventSystem.h"

void InterfacePointer::OnFrame() {
    engine::UIEventSystem* events = GetComponent<engine::UIEventSystem>();
    if (!events) return;
    const engine::Touchscreen& touch = engine::InputSystem::touchscreen();
    const engine::Vector2 at = touch.position();
    if (touch.IsPressed() && !wasPressed_) {
        events->PointerDown(at);
    } else if (touch.IsPressed() && at != last_) {
        events->PointerMove(at);
    } else if (!touch.IsPressed() && wasPressed_) {
        events->PointerUp(at);
        events->PointerExit();  // a lifted finger hovers nothing
    }
    // Stored last, since the branches above compare against the previous frame.
    wasPressed_ = touch.IsPressed();
    last_ = at;
}
