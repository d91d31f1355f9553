/*
 * Runs surface effects on a driving car and checks that their changes to speed and turning add up
 * while active and vanish without a remainder. An effect is a routine that applies its deltas,
 * drives a trail, and gives the deltas back after its duration. The tests cover overlap, slowing,
 * the life of a trail up to its reuse, and a reset that cuts an effect short.
 */
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "tests/support/CarScene.h"

namespace {
// The car's base values here are speed 10 and turn speed 2. Oil adds 4 and takes 1 from turning;
// slow takes 3 from speed and leaves turning alone.
struct Effects : ::testing::Test {
    test::CarScene s;
    engine::Material oilMaterial{"OilTrail"};
    Effect oil{"Oil"};
    Effect slow{"Slow"};
    void SetUp() override {
        oil.effectName = "oil";
        oil.maxSpeed = 4;
        oil.turningSpeed = -1;
        oil.duration = 1;
        oil.trailColor = &oilMaterial;
        slow.effectName = "water";
        slow.maxSpeed = -3;
        slow.duration = 1;
        s.Tap();
    }
};
}  // namespace

TEST_F(Effects, OverlappingEffectsAddUpAndComeBackExactly) {
    s.StartEffect(&oil);
    s.Frames(10);
    // Started ten frames after the first, so the two overlap but end at different times. Together
    // they give 10 + 4 + 4 = 18 and 2 - 1 - 1 = 0.
    s.StartEffect(&oil);
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 18.0f);
    EXPECT_FLOAT_EQ(s.car->curTurnSpeed, 0.0f);
    EXPECT_EQ(s.car->effects.size(), 2u);
    EXPECT_TRUE(s.speedLines->isPlaying());
    // At 0.02 s a frame this is 1.2 s, enough for both 1 s effects to run out.
    s.Frames(60);
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 10.0f);
    EXPECT_FLOAT_EQ(s.car->curTurnSpeed, 2.0f);
    EXPECT_TRUE(s.car->effects.empty());
    EXPECT_TRUE(s.car->effectType.empty());
    s.Frames(1);
    EXPECT_FALSE(s.speedLines->isPlaying()) << "speed lines stop once back at the base speed";
}

TEST_F(Effects, ASlowingEffectNeverStartsTheSpeedLines) {
    s.StartEffect(&slow);
    for (int i = 0; i < 60; ++i) {
        // Checked every frame, since the lines could flash on at the start, when speed drops to 7,
        // or at the end, when it climbs back to 10.
        s.Frames(1);
        ASSERT_FALSE(s.speedLines->isPlaying());
    }
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 10.0f);
}

TEST_F(Effects, TrailEmitsForTheDurationAndGoesFiveSecondsLater) {
    oil.duration = 3;
    s.StartEffect(&oil);
    s.Frames(1);
    ASSERT_EQ(s.car->activeTrails.size(), 1u);
    // Kept separately because the car drops the trail from activeTrails when the effect ends; the
    // Ref also shows whether the trail still exists.
    engine::Ref<Trails> trail = s.car->activeTrails[0];
    engine::SceneObject& t = trail->sceneObject();
    EXPECT_EQ(t.Parent(), &s.car->sceneObject());
    s.Frames(1);
    EXPECT_EQ(t.Child(0).GetComponent<engine::TrailRenderer>()->material.Get(), &oilMaterial);
    EXPECT_TRUE(t.Child(3).GetComponent<engine::TrailRenderer>()->emitting);
    s.Frames(148);  // 2.96 s of its life
    EXPECT_TRUE(t.Child(0).GetComponent<engine::TrailRenderer>()->emitting);
    s.Frames(4);  // 3.04 s
    EXPECT_FALSE(t.Child(0).GetComponent<engine::TrailRenderer>()->emitting);
    EXPECT_TRUE(s.car->activeTrails.empty()) << "the effect has ended";
    EXPECT_TRUE(trail) << "the drawn trail fades for 5 more seconds";
    s.Frames(250);
    ASSERT_TRUE(trail);
    EXPECT_FALSE(t.activeSelf()) << "retired to the template's pool";

    // The next effect takes the same trail, emitting afresh with no points left from before.
    s.StartEffect(&oil);
    s.Frames(1);
    ASSERT_EQ(s.car->activeTrails.size(), 1u);
    // Getting the same object back proves it came from the pool. At most 2 points means the old
    // line was cleared; otherwise a streak would join the old spot to the new one.
    EXPECT_EQ(s.car->activeTrails[0].Get(), trail.Get());
    EXPECT_TRUE(t.activeSelf());
    EXPECT_TRUE(t.Child(0).GetComponent<engine::TrailRenderer>()->emitting);
    EXPECT_LE(t.Child(0).GetComponent<engine::TrailRenderer>()->pointCount(), 2);
}

TEST_F(Effects, AResetDuringAnEffectLeavesNoneOfIt) {
    const engine::RoutineHandle h = s.StartEffect(&oil);
    s.Frames(5);
    engine::Ref<Trails> trail = s.car->activeTrails.at(0);
    s.car->EndGame();
    UserInterfaceManager::OnFadeComplete.Raise();
    s.Frames(1);
    EXPECT_FALSE(h.Running());
    // Unlike a trail that ends normally, one cut off by a reset is destroyed and not retired to
    // the pool.
    EXPECT_FALSE(trail);
    EXPECT_TRUE(s.car->effects.empty());
    EXPECT_TRUE(s.car->effectType.empty()) << "no effect is in force after a reset";
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 10.0f);
    // Two seconds, past oil's 1 s duration. A routine still alive would take its 4 back from the
    // restored 10 and leave 6.
    s.Frames(100);
    EXPECT_FLOAT_EQ(s.car->curMaxSpeed, 10.0f) << "a stopped routine never takes its deltas back";
}
