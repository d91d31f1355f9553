#include "engine/physics/PoseInterpolator.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PoseInterpolator::Pose PoseInterpolator::Current() const {
    const SceneObject& o = sceneObject();
    return {o.localPosition(), o.localRotation()};
}

void PoseInterpolator::Set(const Pose& p) {
    SceneObject& o = sceneObject();
    o.SetLocalPosition(p.position);
    o.SetLocalRotation(p.rotation);
}

void PoseInterpolator::BeforeStep() {
    // Still showing the smoothed pose: the step starts from the real one. Moved since: from there.
    if (smoothed_ && Current() == shown_) Set(after_);
    smoothed_ = false;
    before_ = Current();
}

void PoseInterpolator::AfterStep() {
    after_ = Current();
    stepped_ = true;
}

void PoseInterpolator::Smooth(float fraction) {
    if (!stepped_) return;
    const Pose now = Current();
    if (now != (smoothed_ ? shown_ : after_)) {
        // Put somewhere by code since the last step: shown as it is until the next one.
        stepped_ = smoothed_ = false;
        return;
    }
    shown_ = {glm::mix(before_.position, after_.position, fraction),
              glm::slerp(before_.rotation, after_.rotation, fraction)};
    Set(shown_);
    smoothed_ = true;
}

void PoseInterpolator::OnEnable() {
    stepped_ = smoothed_ = false;
    PhysicsWorld::Of(*scene()).Add(*this);
}

void PoseInterpolator::OnDisable() {
    // Leaves the object at its real pose.
    if (smoothed_ && Current() == shown_) Set(after_);
    smoothed_ = false;
    PhysicsWorld::Of(*scene()).Remove(*this);
}

}  // namespace engine
