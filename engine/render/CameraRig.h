// Virtual cameras and the camera rig. Each VirtualCamera is a pose (its object's transform)
// with an integer priority; the CameraRig, on the main camera's object, shows the live virtual
// camera with the highest priority (the earliest enabled wins a tie) and blends to a new one
// over `blendTime` seconds of scaled time.
//
//   start.priority = 10;  driving.priority = 0;   // the rig shows `start`
//   driving.priority = 20;                        // ...and now blends to `driving`
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class VirtualCamera : public Component {
    ENGINE_COMPONENT(VirtualCamera)
public:
    int priority = 10;

    // The live virtual cameras, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Live() { return live_; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<VirtualCamera*> live_;  // each leaves when disabled
};

class CameraRig : public Component {
    ENGINE_COMPONENT(CameraRig)
public:
    float blendTime = 1.0f;

    VirtualCamera* Active() const { return active_.Get(); }
    bool Blending() const { return blendLeft_ > 0.0f; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnLateFrame() override;

private:
    Ref<VirtualCamera> active_;
    Vector3 fromPosition_{0.0f};
    Quaternion fromRotation_{1, 0, 0, 0};
    float blendLeft_ = 0.0f;
};

}  // namespace engine
