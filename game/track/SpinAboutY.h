// SpinAboutY: turns its object about the vertical axis, rotationSpeed degrees per second of
// physics steps (so it stops while the game is paused): about the world's y axis or its own.
#pragma once

#include <cstring>

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

class SpinAboutY : public engine::Component {
public:
    float rotationSpeed = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "rotationSpeed", rotationSpeed);
    }

protected:
    explicit SpinAboutY(bool world) : world_(world) {}

    // Euler angles apply yaw last, so adding to the yaw turns about the vertical axis of the
    // world (or of the parent's space): a turn composed onto the rotation from the left.
    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        const float degrees = rotationSpeed * engine::Time::DeltaTime();
        // About the world's vertical axis as the parent sees it, the turn applies locally; the
        // axis is a function of the parent's world rotation (compared bitwise; a root parent's
        // is its local value, so no pose is checked for it). The same turn every step, as a
        // rule: it is found again only when one of these differs.
        const bool parentAxis = world_ && o.Parent();
        if (!turnKnown_ || degrees != turnDegrees_ || parentAxis != turnAboutParentAxis_ ||
            (parentAxis && !SameBits(o.Parent()->Rotation(), parentRotation_))) {
            FindTurn(degrees, parentAxis);
        }
        // Applied when the rotation is next read (the renderer, a collider meeting another):
        // the same bits as turning now, at the cost of a count while nothing looks.
        o.localRotation.DeferTurn(turn_);
    }

private:
    static bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
        return std::memcmp(&a, &b, sizeof(engine::Quaternion)) == 0;
    }
    // Out of line, so the step's own path stays short.
    void FindTurn(float degrees, bool parentAxis);

    bool world_;
    // turn_ is that of turnDegrees_ about parentAxis_ (or the vertical) as found last.
    bool turnKnown_ = false;
    bool turnAboutParentAxis_ = false;
    float turnDegrees_ = 0.0f;
    engine::Quaternion turn_ = engine::kIdentity;
    bool parentAxisKnown_ = false;
    engine::Quaternion parentRotation_ = engine::kIdentity;  // what parentAxis_ was found from
    engine::Vector3 parentAxis_ = engine::kUp;
};
