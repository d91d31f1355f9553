/*
 * Runs a body at a steady 50 units a second through frames shorter than a physics step, and
 * compares the pose left after each frame with the pose the step code sees. Glide builds the scene
 * and its Frame() runs one frame and returns the car's z; the probe on the same object logs z once
 * a step, so its log also counts the steps run.
 */
#include "engine/physics/PoseInterpolator.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"

namespace {

// What physics-step code sees of the object.
struct StepProbe : engine::Component {
    ENGINE_COMPONENT(StepProbe)
public:
    std::vector<float> seen;

protected:
    void OnPhysicsStep() override { seen.push_back(sceneObject().localPosition().z); }
};

// A body moving one unit per 0.02 s physics step, shown at 60 frames a second.
struct Glide {
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Scene scene;
    engine::SceneObject* car = nullptr;
    engine::PoseInterpolator* smoothing = nullptr;
    StepProbe* probe = nullptr;
    Glide() {
        scene.BeginLoad();
        car = &scene.CreateObject("Car");
        car->AddComponent<engine::RigidBody>().SetVelocity({0, 0, 50});
        smoothing = &car->AddComponent<engine::PoseInterpolator>();
        probe = &car->AddComponent<StepProbe>();
        scene.EndLoad();
    }
    float Frame() {
        scene.RunFrame(kFrame);
        return car->localPosition().z;
    }
};

}  // namespace

TEST(PoseInterpolator, FramesShowEvenMotionWhilePhysicsStepsAtItsOwnRate) {
    Glide g;
    float last = g.Frame();
    // A frame of 1/60 s is shorter than a 0.02 s step, so the first ones may run no step. Even
    // motion is expected only once one has run.
    while (g.probe->seen.empty())
        last = g.Frame();
    for (int i = 0; i < 30; ++i) {
        const float z = g.Frame();
        // That is 0.833 a frame; bare steps would show moves of 0 or 1.
        EXPECT_NEAR(z - last, 50 * Glide::kFrame, 1e-3f) << "frame " << i;
        last = z;
    }
    // Steps still start from whole units: physics never sees a smoothed pose.
    for (size_t i = 0; i < g.probe->seen.size(); ++i)
        EXPECT_FLOAT_EQ(g.probe->seen[i], static_cast<float>(i));
}

TEST(PoseInterpolator, APoseSetByCodeStandsAndSmoothingGoesOnFromIt) {
    Glide g;
    for (int i = 0; i < 10; ++i)
        g.Frame();
    g.car->SetLocalPosition({0, 0, -100});  // a reset between frames
    const size_t steps = g.probe->seen.size();
    float z = g.Frame();
    EXPECT_GE(z, -100.0f);
    EXPECT_LE(z, -99.0f);
    while (g.probe->seen.size() == steps)
        z = g.Frame();
    // With `steps` entries logged before the reset, this index is the first step after it.
    EXPECT_FLOAT_EQ(g.probe->seen[steps], -100.0f);
    EXPECT_GE(z, -100.0f);
    EXPECT_LE(z, -99.0f);
}

TEST(PoseInterpolator, DisablingLeavesTheRealPose) {
    Glide g;
    for (int i = 0; i < 10; ++i)
        g.Frame();
    // On a whole unit the shown and real poses could agree, and the check below would prove
    // nothing.
    ASSERT_NE(g.car->localPosition().z, std::round(g.car->localPosition().z));  // between steps
    g.smoothing->SetEnabled(false);
    EXPECT_FLOAT_EQ(g.car->localPosition().z, static_cast<float>(g.probe->seen.size()));
}
