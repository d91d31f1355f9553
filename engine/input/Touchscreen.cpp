/*
 * Stores the primary touch; each setter reports whether its value differed, so a repeated press or
 * unmoved position notifies nobody.
 */
#include "engine/input/Touchscreen.h"

namespace engine {

bool Touchscreen::SetPressed(bool down) {
    if (pressed_ == down) return false;
    pressed_ = down;
    return true;
}

bool Touchscreen::SetPosition(Vector2 position) {
    if (position_ == position) return false;
    position_ = position;
    return true;
}

void Touchscreen::Clear() {
    pressed_ = false;
    position_ = Vector2{0.0f, 0.0f};
}

}  // namespace engine
