// KeyHands: the two keys (A and D) a pilot plays the game with, queued as a player's fingers
// would press them: an event only when a key's state changes. Shared by Autopilot and Pilot.
//
//   hands.Hold(engine::Key::D, heading < wanted);   // steering
//   hands.TapNowAndThen(now, 2.0);                  // standing: move the run cycle on
#pragma once

#include "engine/input/InputSystem.h"

struct KeyHands {
    bool left = false, right = false;
    bool tapping = false;
    double lastTap = -1e9;
    int presses = 0;

    // A or D held (down) or let go.
    void Hold(engine::Key key, bool down) {
        bool& held = key == engine::Key::A ? left : right;
        if (held == down) return;
        held = down;
        engine::InputSystem::QueueKey(key, down);
        if (down) ++presses;
    }
    void LetGo() {
        Hold(engine::Key::A, false);
        Hold(engine::Key::D, false);
    }
    // Lets go of A and taps D every `every` seconds: down one frame, up the next.
    void TapNowAndThen(double now, double every) {
        Hold(engine::Key::A, false);
        if (tapping) {
            Hold(engine::Key::D, false);
            tapping = false;
        } else if (now - lastTap >= every) {
            Hold(engine::Key::D, false);
            Hold(engine::Key::D, true);
            tapping = true;
            lastTap = now;
        }
    }
};
