// Autopilot: plays the game through the keyboard device, as a person at the keys would, so a
// smoke test drives. One second in it presses D to start; while the car drives it holds A or D
// to weave gently about the track's middle; when the car stands (after a crash, or waiting for a
// new run) it taps D every couple of seconds to move the run cycle on. It reads the clock's real
// time, so with fixed frame times it does the same thing on every run.
//
//   Autopilot pilot;
//   scene.SetInputStep([&] { pilot.Step(scene); });
#pragma once

#include "app/KeyHands.h"
#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"

namespace engine {
class Scene;
}
class PlayerController;

class Autopilot {
public:
    float startAfterSeconds = 1.0f;
    float tapEverySeconds = 2.0f;
    float weaveAmplitude = 1.5f;  // scene units either side of the middle
    float weavePeriod = 6.0f;     // seconds

    // Queues this frame's key events; call it in the frame's input slot.
    void Step(const engine::Scene& scene);

    int presses() const { return hands_.presses; }

private:
    void Steer(const PlayerController& car, double now);

    engine::Ref<PlayerController> car_;
    KeyHands hands_;
};
