/*
 * Drives a PlayerController in a test scene through queued keys and touches, and checks its
 * steering and the cycle of a run: a press starts it, EndGame stops it, the finished score count
 * allows a reset press, and the finished fade puts the car back for the next start. The ticker and
 * fade events are raised by hand, so each stage can be checked before the next is let in. Steering
 * is read from `turn`, where -1 is left, 1 is right and 0 is straight on.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "tests/support/CarScene.h"

using engine::Key;

namespace {
// Counts the run events from its construction on. The events are static and the handlers capture
// `this`, so the destructor has to unsubscribe them; otherwise a later test's run would call into
// a dead object.
struct RunEvents {
    int plays = 0, ends = 0, resets = 0;
    engine::Event<>::Token t[3];
    RunEvents() {
        t[0] = GameManager::OnGamePlay.Subscribe([this] { ++plays; });
        t[1] = GameManager::OnGameEnd.Subscribe([this] { ++ends; });
        t[2] = GameManager::OnGameReset.Subscribe([this] { ++resets; });
    }
    ~RunEvents() {
        GameManager::OnGamePlay.Unsubscribe(t[0]);
        GameManager::OnGameEnd.Unsubscribe(t[1]);
        GameManager::OnGameReset.Unsubscribe(t[2]);
    }
};
}  // namespace

TEST(PlayerController, FirstPressStartsTheRunAndTheCarHoldsItsSpeed) {
    test::CarScene s;
    RunEvents events;
    // Points up and backwards, so the speed checked below can't be left over from before the run.
    s.body->SetVelocity({0, 3, -1});  // any previous velocity
    s.Frames(2);
    EXPECT_FALSE(s.car->playerActive);
    s.Key(Key::D, true);
    EXPECT_EQ(events.plays, 1);
    EXPECT_TRUE(s.car->playerActive);
    EXPECT_NEAR(glm::length(s.body->Velocity()), 10.0f, 1e-4f) << "curMaxSpeed from the first step";
    s.Key(Key::D, false);
    s.Key(Key::A, true);
    s.Key(Key::A, false);
    EXPECT_EQ(events.plays, 1) << "StartPress is unbound while driving";
    s.Frames(20);
    EXPECT_NEAR(glm::length(s.body->Velocity()), 10.0f, 1e-4f);
}

TEST(PlayerController, KeysAddTheirDirectionWhileHeld) {
    test::CarScene s;
    s.Key(Key::A, true);  // starts the run and turns left
    // The same press that starts the run also steers; it needn't be repeated.
    EXPECT_EQ(s.car->turn, -1.0f);
    s.Key(Key::D, true);
    // Each held key adds its direction: -1 for A and 1 for D make 0.
    EXPECT_EQ(s.car->turn, 0.0f) << "both held";
    s.Key(Key::D, false);
    EXPECT_EQ(s.car->turn, -1.0f);
    s.Key(Key::A, false);
    EXPECT_EQ(s.car->turn, 0.0f);
}

// Keys and a touch mixed: steering follows what is held at every point, and nothing held means
// no steering (a key released after a touch once left the car turning for good).
TEST(PlayerController, SteeringFollowsWhatIsHeldWhenKeysAndTouchMix) {
    enum class Step { HoldA, ReleaseA, HoldD, ReleaseD, TouchLeft, TouchRight, ReleaseTouch };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, float>> steps;  // each step, then the turn it leaves
    };
    // A touch overrides the keys while it is down, and lifting it gives the steering back to the
    // keys still held. In the first case A gives -1, the touch on the right 1, lifting it -1
    // again, and releasing A 0.
    const Case cases[] = {
        {"hold A, click, release A",
         {{Step::HoldA, -1}, {Step::TouchRight, 1}, {Step::ReleaseTouch, -1}, {Step::ReleaseA, 0}}},
        {"click while A is held, release A first",
         {{Step::HoldA, -1}, {Step::TouchRight, 1}, {Step::ReleaseA, 1}, {Step::ReleaseTouch, 0}}},
        {"touch, then D while touching",
         {{Step::TouchLeft, -1}, {Step::HoldD, -1}, {Step::ReleaseTouch, 1}, {Step::ReleaseD, 0}}},
        {"both keys around a touch",
         {{Step::HoldA, -1},
          {Step::HoldD, 0},
          {Step::TouchLeft, -1},
          {Step::ReleaseD, -1},
          {Step::ReleaseTouch, -1},
          {Step::ReleaseA, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CarScene s;
        int n = 0;
        for (const auto& [step, turn] : c.steps) {
            switch (step) {
                case Step::HoldA:
                    s.Key(Key::A, true);
                    break;
                case Step::ReleaseA:
                    s.Key(Key::A, false);
                    break;
                case Step::HoldD:
                    s.Key(Key::D, true);
                    break;
                case Step::ReleaseD:
                    s.Key(Key::D, false);
                    break;
                case Step::TouchLeft:
                    engine::InputSystem::QueueTouch(true, {100, 900});
                    break;
                case Step::TouchRight:
                    engine::InputSystem::QueueTouch(true, {1000, 900});
                    break;
                case Step::ReleaseTouch:
                    // The finger lifts at x = 500, in the left half, even after a touch on the
                    // right: where it lifts must not steer.
                    engine::InputSystem::QueueTouch(false, {500, 900});
                    break;
            }
            s.Frames(2);
            EXPECT_EQ(s.car->turn, turn) << "after step " << n++;
        }
        // Each case ends with nothing held, so ten more frames must not change the angle by even a
        // rounding error.
        const float angle = s.car->currentAngle;
        s.Frames(10);
        EXPECT_EQ(s.car->currentAngle, angle) << "nothing held: the car keeps its heading";
    }
}

TEST(PlayerController, SteeringStaysWithinTheTurnLimit) {
    test::CarScene s;
    s.Key(Key::D, true);
    // The limit is checked after each frame, so an overshoot that is corrected later fails too.
    // The exact 30 after the loop shows that the car reaches the limit and stays on it.
    for (int i = 0; i < 40; ++i) {
        s.Frames(1);
        ASSERT_LE(s.car->currentAngle, 30.0f);
    }
    EXPECT_EQ(s.car->currentAngle, 30.0f);
    const engine::Vector3 forward = s.car->sceneObject().Forward();
    // At a yaw of 30 degrees the sideways part of the forward vector is sin 30 = 0.5, clear of the
    // 0.4 asked for.
    EXPECT_GT(forward.x, 0.4f) << "a positive yaw turns right";
}

TEST(PlayerController, TouchSteersByScreenHalfAndTheMiddleColumnCountsAsLeft) {
    struct Case {
        float x;
        float turn;
    };
    // The two halves meet between 540 and 541; 10 and 1079 lie near the screen's edges.
    for (const Case c : {Case{540, -1}, Case{541, 1}, Case{10, -1}, Case{1079, 1}}) {
        test::CarScene s;
        engine::InputSystem::QueueTouch(true, {c.x, 900});
        s.Frames(2);
        // A touch starts the run just as a key does, and steers with the same press.
        EXPECT_TRUE(s.car->playerActive);
        EXPECT_EQ(s.car->turn, c.turn) << "x = " << c.x;
        engine::InputSystem::QueueTouch(false, {c.x, 900});
        s.Frames(1);
        EXPECT_EQ(s.car->turn, 0.0f);
        EXPECT_FALSE(s.car->touching);
    }
}

// Walks through one whole cycle in order. The ticker and fade events are what move the car on
// between stages, so moving a Raise changes which presses count.
TEST(PlayerController, CrashCountResetCycle) {
    test::CarScene s;
    RunEvents events;
    s.Tap();
    s.Frames(10);
    // Moves the car off the origin, so that finding it there after the fade proves a reset.
    EXPECT_GT(s.car->sceneObject().Position().z, 0.5f);

    s.car->EndGame();
    s.car->EndGame();  // a second crash contact in the same step
    EXPECT_EQ(events.ends, 1);
    // The car stops dead at the crash; it doesn't coast to a halt.
    EXPECT_EQ(s.body->Velocity(), engine::Vector3(0.0f));
    EXPECT_TRUE(s.smoke->isPlaying());

    s.Tap();
    EXPECT_EQ(events.resets, 0) << "a press before the count has finished does nothing";
    ScoreTickerBehaviour::OnTickerFinished.Raise();
    s.Tap();
    EXPECT_EQ(events.resets, 1);
    s.Tap();
    EXPECT_EQ(events.resets, 1) << "presses while resetting do nothing";
    EXPECT_EQ(events.plays, 1);

    UserInterfaceManager::OnFadeComplete.Raise();
    EXPECT_EQ(s.car->sceneObject().Position(), engine::Vector3(0.0f));
    EXPECT_EQ(s.car->currentAngle, 0.0f);
    EXPECT_FALSE(s.smoke->isPlaying());
    // The smoke's live particles are removed as well, so none hang over the next start.
    EXPECT_EQ(s.smoke->particleCount(), 0);
    // The reset has bound the start press again, so this tap begins a second run.
    s.Tap();
    EXPECT_EQ(events.plays, 2);
}

TEST(PlayerController, ACrashBeforeTheRunStartsDoesNothing) {
    test::CarScene s;
    RunEvents events;
    s.car->EndGame();
    EXPECT_EQ(events.ends, 0);
    // The ignored crash must leave no trace: the next press still starts a run as usual.
    s.Tap();
    EXPECT_EQ(events.plays, 1);
}

TEST(PlayerController, DamageOnlyLogs) {
    test::CarScene s;
    engine::LogCapture log;
    s.car->DamagePlayer();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "damage player"));
}

TEST(PlayerController, DisabledAndEnabledAgainHearsEachEventOnce) {
    test::CarScene s;
    RunEvents events;
    // If enabling subscribed again without disabling having unsubscribed, the handlers would run
    // twice per event. Two runs are made to show that the count stays at one after a reset too.
    s.car->SetEnabled(false);
    s.car->SetEnabled(true);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        s.Tap();
        ASSERT_TRUE(s.car->playerActive);
        s.car->EndGame();
        s.Tap();
        // Before the count finishes, only earlier runs have been reset: 0 in the first run, 1 in
        // the second.
        EXPECT_EQ(events.resets, run - 1) << "no press is heard before the count has finished";
        ScoreTickerBehaviour::OnTickerFinished.Raise();
        s.Tap();
        EXPECT_EQ(events.resets, run);
        // Made just before the fade event, so the count covers this reset alone; a doubled
        // subscription would log "reset" twice.
        engine::LogCapture log;
        UserInterfaceManager::OnFadeComplete.Raise();
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "reset"), 1);
    }
}

// The key handlers' state against the sequences a slow machine or the game's panels can make:
// a press and its release applied in one update (the press starting the run, whose handlers
// may toggle the car), the car disabled and enabled around a release, a pause with a key held.
// After every frame the steering is what is held.
TEST(PlayerController, SteeringFollowsTheHeldKeysThroughDisablingPausingAndBatchedEvents) {
    struct Case {
        const char* name;
        bool toggleCarOnPlay;  // an OnGamePlay handler disables and enables the car
        // D+ / D- / A+ / A- queue a key event; off / on disable and enable the car; pause and
        // resume set the time scale; =T runs a frame and expects the turn T after it.
        const char* steps;
    };
    // Key events queued with no = between them land in the same update. In the third case D starts
    // the run and the handler toggles the car, so the first frame gives 0; the next finds D still
    // held and gives 1.
    const Case cases[] = {
        {"a tap of D in one update starts the run", true, "D+ D- =0 =0"},
        {"D tapped in one update while A is held", false, "A+ =-1 D+ D- =-1 A- =0"},
        {"D held while the run start toggles the car: checked again", true, "D+ =0 =1 D- =0"},
        {"disabled and enabled in the update of D's release", false, "D+ =1 off on D- =0 =0"},
        {"D held through a disable: checked again on enabling", false, "D+ =1 off =0 on =1 D- =0"},
        {"D released while disabled", false, "D+ =1 off D- =0 on =0"},
        {"paused with D held, released while paused", false, "D+ =1 pause =1 D- =0 resume =0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CarScene s;
        PlayerController& car = *s.car;
        // Runs while the car is still handling the press that starts the run, so the toggle hits
        // it in the middle of its own input callback. The lambda refers to locals of this
        // iteration and has to be unsubscribed before they go.
        const auto token = GameManager::OnGamePlay.Subscribe([&] {
            if (!c.toggleCarOnPlay) return;
            car.SetEnabled(false);
            car.SetEnabled(true);
        });
        std::istringstream steps(c.steps);
        int frame = 0;
        for (std::string step; steps >> step;) {
            if (step[0] == '=') {
                s.Frames(1);
                // substr(1) drops the equals sign, so "=-1" expects a turn of -1.
                EXPECT_EQ(car.turn, std::stof(step.substr(1))) << "after frame " << frame++;
            } else if (step == "off" || step == "on") {
                car.SetEnabled(step == "on");
            } else if (step == "pause" || step == "resume") {
                engine::Time::SetTimeScale(step == "pause" ? 0.0f : 1.0f);
            } else {
                engine::InputSystem::QueueKey(step[0] == 'A' ? Key::A : Key::D, step[1] == '+');
            }
        }
        GameManager::OnGamePlay.Unsubscribe(token);
        // The time scale is global and outlives the scene, so a pause must not carry over into the
        // next case. At scale 0 the heading check below would also prove nothing.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_TRUE(car.playerActive);
        // Every script releases what it pressed, so a flag still set here is a release the car
        // missed, for example while disabled.
        EXPECT_FALSE(car.leftHeld || car.rightHeld);
        const float angle = car.currentAngle;
        s.Frames(10);
        EXPECT_EQ(car.currentAngle, angle) << "nothing held: the car keeps its heading";
    }
}
