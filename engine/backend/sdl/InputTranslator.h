// InputTranslator: turns SDL keyboard, mouse and touch events into engine::InputSystem events.
// Keys go by their layout meaning (the key labelled A is Key::A); held-key repeats are dropped.
// The left mouse button emulates the primary touch, so a desktop player can click either half
// of the window; a real touch takes over while it is down, and mouse events that SDL makes up
// from touches are ignored. Positions are in drawable pixels with the origin at the bottom-left,
// as engine::Touchscreen expects. A press that lands on an interface control (a raycast target
// of the current UIEventSystem) goes to the interface, with its moves and release, and not to
// the game; the pointer's moves always reach the interface (hover).
//
//   InputTranslator input;
//   input.SetSizes(540, 960, 540, 960);
//   while (SDL_PollEvent(&e)) input.Handle(e);
#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/Keyboard.h"
#include "engine/math/Math.h"

union SDL_Event;

namespace engine::sdl {

// The engine key for an SDL key code, if the engine knows it.
std::optional<Key> KeyFromSdl(int32_t keycode);

class InputTranslator {
public:
    // Window size in SDL's window coordinates and the drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Positions are reported from this corner of the drawable (the game's letterboxed area).
    void SetOrigin(int x, int y) { origin_ = {static_cast<float>(x), static_cast<float>(y)}; }
    void Handle(const SDL_Event& event);

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalized(float x, float y) const;
    // The primary pointer, to the interface or the game.
    void Press(bool down, Vector2 at);
    void Move(Vector2 at);

    float scaleX_ = 1, scaleY_ = 1;
    float windowHeight_ = 0;
    float drawableWidth_ = 0, drawableHeight_ = 0;
    Vector2 origin_{0, 0};
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    bool pressOnInterface_ = false;
    int64_t finger_ = 0;  // SDL_FingerID of the primary touch
};

}  // namespace engine::sdl
