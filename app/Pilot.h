// Pilot: drives the car through the keyboard device as a player of a given skill would, for the
// tuning runs (--runs), the demo (--demo) and replays' tests. It reads the track ahead
// (TrackForecast) and searches the key presses of the coming seconds: a beam of plans, each a
// run of held A / D / neither in 0.1 s pieces, played on a model of the car as PlayerController
// drives it (the heading turns by the steering rate each step, the motion follows the heading
// through the acceleration, oil and water change speed and steering rate for their duration),
// keeping per place and heading the plan worth most; it then holds the keys of the best plan
// that stays clear (else of the one that stays clear longest):
//   Idle      starts the run and never steers;
//   Cautious  looks 1 s ahead, re-plans every 0.3 s like a player's reaction, ignores coins,
//             keeps to the middle, and treats a mover as filling its whole sweep;
//   Good      looks 2.5 s ahead, re-plans every 0.2 s, reads the movers' phase, steers for coins
//             and keeps off patches when it can;
//   Lesson    does what the first-run lesson's overlay says while it shows (holds a side until
//             the car has turned, then taps the side it points to until the car is straight),
//             then drives as Good.
// At 60 frames a second a frame runs at most one physics step, so the pilot holds each step's
// planned keys exactly (the steps are counted from the scaled clock, as the scene counts them).
// When the car stands (after a crash, or waiting for a run) it taps D every `tapEverySeconds`
// (scaled time), unless `stopAfterCrash`.
//
//   Pilot pilot(Pilot::Skill::Good);
//   scene.SetInputStep([&] { pilot.Step(scene); });
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/KeyHands.h"
#include "app/TrackForecast.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"

namespace engine {
class Scene;
}
class Effect;
class PlayerController;
class SectionManager;

class Pilot {
public:
    enum class Skill { Idle, Cautious, Good, Lesson };
    // "idle", "cautious", "lesson"; anything else is the good pilot.
    static Skill SkillNamed(const std::string& name) {
        if (name == "idle") return Skill::Idle;
        if (name == "cautious") return Skill::Cautious;
        if (name == "lesson") return Skill::Lesson;
        return Skill::Good;
    }

    explicit Pilot(Skill skill);
    ~Pilot();

    float startAfterSeconds = 0.5f;
    float tapEverySeconds = 1.0f;
    bool stopAfterCrash = false;  // a tuning run ends at the crash

    // Queues this frame's key events; call it in the frame's input slot.
    void Step(const engine::Scene& scene);

    Skill skill() const { return skill_; }
    int runsStarted() const { return runsStarted_; }

private:
    // An effect in force on the car and when it ends (scaled time).
    struct Running {
        const Effect* effect;
        double endsAt;
    };
    void FollowEffects(const PlayerController& car, double now);
    // True while the lesson's overlay asks for something, having pressed what it asks.
    bool FollowLesson();
    void Plan(const PlayerController& car, double now, int64_t stepsDone);

    Skill skill_;
    engine::Ref<PlayerController> car_;
    engine::Ref<SectionManager> track_;
    TrackForecast ahead_;
    std::vector<Running> running_;
    std::vector<int8_t> turns_;  // the plan: -1 (A), 0, +1 (D) per piece
    KeyHands hands_;
    bool wasDriving_ = false;
    int64_t planBase_ = 0;  // physics steps done when the plan was made
    int runsStarted_ = 0;
    int framesSinceTap_ = 0;
    struct PlanScratch;
    std::unique_ptr<PlanScratch> scratch_;
};
