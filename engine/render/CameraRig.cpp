/*
 * Moves the rig's object to the pose of the live virtual camera that ranks highest in the rig's
 * own scene. VirtualCamera adds and removes itself in a shared list as it is enabled and disabled,
 * and OnLateFrame picks from that list anew each time; with none to pick, the rig stays put.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void VirtualCamera::Fields(FieldVisitor& v) {
    Visit(v, "priority", priority);
}

void VirtualCamera::OnEnable() {
    live_.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(live_, this);
}

void CameraRig::Fields(FieldVisitor& v) {
    Visit(v, "blendTime", blendTime);
}

void CameraRig::OnLateFrame() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VirtualCamera::Live()) {
        if (c->scene() != scene()) continue;
        if (!best || c->priority > best->priority) best = c;
    }
    if (!best) return;
    SceneObject& self = sceneObject();
    if (best != active_.Get()) {
        const bool first = !active_;
        active_ = best;
        // Starting from the rig's present pose lets a change in mid-blend go on without a jump.
        fromPosition_ = self.Position();
        fromRotation_ = self.Rotation();
        // The first camera is taken at once, without a blend.
        blendLeft_ = first ? 0.0f : blendTime;
    }
    const SceneObject& target = best->sceneObject();
    if (blendLeft_ > 0.0f) {
        blendLeft_ = std::max(0.0f, blendLeft_ - Time::DeltaTime());
        // With blendTime 2 and 0.5 left, t is 0.75 and eased is 0.84375.
        const float t = blendTime > 0.0f ? 1.0f - blendLeft_ / blendTime : 1.0f;
        const float eased = t * t * (3.0f - 2.0f * t);  // ease in and out
        self.SetPositionAndRotation(glm::mix(fromPosition_, target.Position(), eased),
                                    glm::slerp(fromRotation_, target.Rotation(), eased));
    } else {
        self.SetPositionAndRotation(target.Position(), target.Rotation());
    }
}

}  // namespace engine
