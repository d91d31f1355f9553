// Pilot: drives the car through the keyboard device as a player of a given skill would, for the
// tuning runs (--runs), the demo (--demo) and replays' tests. Each frame it reads the track
// ahead (the spawned sections' colliders), tries a fan of lanes with a simple model of the car
// (its heading turns at the car's steering rate, it moves at the car's speed) and holds A or D
// toward the lane that stays clear longest:
//   Idle      starts the run and never steers;
//   Cautious  looks 1 s ahead, re-plans every 0.3 s like a player's reaction, ignores coins,
//             keeps to the middle when it can;
//   Good      looks 2.2 s ahead, re-plans every step, and steers for coins and around patches.
// When the car stands (after a crash, or waiting for a run) it taps D every `tapEverySeconds`
// (scaled time), unless `stopAfterCrash`.
//
//   Pilot pilot(Pilot::Skill::Good);
//   scene.SetInputStep([&] { pilot.Step(scene); });
#pragma once

#include <vector>

#include "app/KeyHands.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Shapes.h"

namespace engine {
class Scene;
}
class PlayerController;
class SectionManager;

class Pilot {
public:
    enum class Skill { Idle, Cautious, Good };

    explicit Pilot(Skill skill);

    float startAfterSeconds = 0.5f;
    float tapEverySeconds = 1.0f;
    bool stopAfterCrash = false;  // a tuning run ends at the crash

    // Queues this frame's key events; call it in the frame's input slot.
    void Step(const engine::Scene& scene);

    Skill skill() const { return skill_; }
    int runsStarted() const { return runsStarted_; }

private:
    struct Thing {
        engine::Aabb box;
        float value;  // < 0: must not touch (a crash); > 0: worth driving through
        bool solid;
    };
    void Survey(const SectionManager& track, float carZ);
    engine::Aabb Swept(const engine::SceneObject& o, engine::Aabb box);
    float PlanLane(const PlayerController& car);
    void Steer(const PlayerController& car, float lane);

    Skill skill_;
    engine::Ref<PlayerController> car_;
    engine::Ref<SectionManager> track_;
    std::vector<Thing> things_;
    KeyHands hands_;
    bool wasDriving_ = false;
    double lastPlan_ = -1e9;
    float lane_ = 0.0f;
    int runsStarted_ = 0;
};
