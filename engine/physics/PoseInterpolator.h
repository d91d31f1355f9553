// PoseInterpolator: smooths an object that moves in physics steps when frames come at another
// rate (50 steps a second under a 60 Hz display would otherwise show a stutter every sixth frame).
// After the frame's physics steps it sets the object's local pose between its poses before and
// after the last step, by how far the frame has run into the next step; the real pose comes back
// at the start of the next step, so physics and physics-step code never see the smoothed one.
// The drawn pose trails the real one by up to one step.
//
//   car.AddComponent<engine::PoseInterpolator>();
//
// Code that moves the object outside a physics step (a reset, a teleport) wins: the object stays
// where it was put, and smoothing starts again from there with the next step.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PoseInterpolator : public Component {
    ENGINE_COMPONENT(PoseInterpolator)
public:
    // The physics world calls these around every step, and Smooth after a frame's steps with
    // the fraction of a step the frame has run past the last one, in [0, 1).
    void BeforeStep();
    void AfterStep();
    void Smooth(float fraction);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation = kIdentity;
        bool operator==(const Pose&) const = default;
    };
    Pose Current() const;
    void Set(const Pose& p);

    Pose before_, after_, shown_;
    bool stepped_ = false;   // before_ and after_ hold a step
    bool smoothed_ = false;  // the object shows shown_ instead of after_
};

}  // namespace engine
