/*
 * Handle takes one SDL event at a time, converts its position to the game's coordinates and passes
 * it to Press or Move, which choose between the current UIEventSystem and InputSystem's queue.
 * Mouse and touch are merged into one pointer by `mouseDown_` and `fingerDown_`, so presses and
 * releases reach the receivers in pairs. SetSizes must run before positions mean anything, and
 * again when the window or drawable changes size.
 */
#include "engine/backend/sdl/InputTranslator.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/UIEventSystem.h"

namespace engine::sdl {

std::optional<Key> KeyFromSdl(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        // SDL's letter codes are consecutive, as in ASCII, and the sum needs Key's letters to be
        // so too: SDLK_c gives Key::A + 2.
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    }
    switch (keycode) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the Android back key
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        default:
            return std::nullopt;
    }
}

void InputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth,
                               int drawableHeight) {
    windowHeight_ = static_cast<float>(windowHeight);
    drawableWidth_ = static_cast<float>(drawableWidth);
    drawableHeight_ = static_cast<float>(drawableHeight);
    // Drawable pixels per window unit, 2 for a 540-wide window with a 1080-wide drawable; a window
    // without width keeps 1 instead of dividing by zero.
    scaleX_ = windowWidth > 0 ? drawableWidth_ / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? drawableHeight_ / windowHeight_ : 1.0f;
}

Vector2 InputTranslator::FromWindow(float x, float y) const {
    // SDL counts y down from the top, so it is flipped before scaling: in a 540 x 960 window at
    // scale 2, (100, 200) becomes (200, 1520), less the origin.
    return Vector2{x * scaleX_, (windowHeight_ - y) * scaleY_} - origin_;
}

Vector2 InputTranslator::FromNormalized(float x, float y) const {
    return Vector2{x * drawableWidth_, (1.0f - y) * drawableHeight_} - origin_;
}

void InputTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            if (const std::optional<Key> key = KeyFromSdl(e.key.keysym.sym)) {
                InputSystem::QueueKey(*key, e.type == SDL_KEYDOWN);
            }
            return;

        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The second test also drops the late release of a button whose press a finger has
            // already taken over.
            if (fingerDown_ || down == mouseDown_) return;
            mouseDown_ = down;
            Press(down, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
            Move(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;

        case SDL_FINGERDOWN:
            // The first finger down is the primary touch until it lifts; a held mouse button
            // hands over to it.
            if (fingerDown_) return;
            if (mouseDown_) {
                mouseDown_ = false;
                // The mouse's press is closed first, while `pressOnInterface_` still tells who
                // received it; the finger's press below sets that flag anew.
                Press(false, FromNormalized(e.tfinger.x, e.tfinger.y));
            }
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            Press(true, FromNormalized(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            Move(FromNormalized(e.tfinger.x, e.tfinger.y));
            return;
        case SDL_FINGERUP:
            // Other fingers are ignored, and none is promoted when the primary one lifts: the next
            // touch needs a new finger down.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            Press(false, FromNormalized(e.tfinger.x, e.tfinger.y));
            return;
        default:
            return;
    }
}

void InputTranslator::Press(bool down, Vector2 at) {
    UIEventSystem* ui = UIEventSystem::Current();
    if (down) {
        // Decided once per press, so the release finds the same receiver even if the pointer has
        // since left the control.
        pressOnInterface_ = ui && ui->Raycast(at);
        if (pressOnInterface_) {
            ui->PointerDown(at);
            return;
        }
        InputSystem::QueueTouch(true, at);
        return;
    }
    if (pressOnInterface_) {
        // Cleared even if no event system is current any more; the release is then dropped, since
        // the game never saw the press.
        pressOnInterface_ = false;
        if (ui) ui->PointerUp(at);
        return;
    }
    InputSystem::QueueTouch(false, at);
}

void InputTranslator::Move(Vector2 at) {
    if (UIEventSystem* ui = UIEventSystem::Current()) ui->PointerMove(at);
    if ((mouseDown_ || fingerDown_) && !pressOnInterface_) InputSystem::QueueTouchMove(at);
}

}  // namespace engine::sdl
