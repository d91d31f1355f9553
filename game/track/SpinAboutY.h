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
    // Applied when the rotation is next read (the renderer, a collider meeting another): the
    // same bits as turning now, at the cost of a count while nothing looks.
    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        const float degrees = rotationSpeed * engine::Time::DeltaTime();
        // The same turn every step, as a rule: told without a call.
        if (turnKnown_ && degrees == turnDegrees_ && SameAxis(o)) {
            o.DeferLocalTurn(turn_);
        } else {
            Turn(degrees);
        }
    }

private:
    static bool SameBits(const engine::Quaternion& a, const engine::Quaternion& b) {
        return std::memcmp(&a, &b, sizeof(engine::Quaternion)) == 0;
    }
    // Whether the axis of the last turn holds without looking further: no parent's axis then or
    // now, or a root parent's settled rotation as it was. A deeper parent's is checked by Turn.
    bool SameAxis(const engine::SceneObject& o) const {
        const engine::SceneObject* parent = world_ ? o.Parent() : nullptr;
        if (!parent) return !turnAboutParentAxis_;
        if (!turnAboutParentAxis_ || parent->Parent()) return false;
        const engine::Quaternion* rotation = parent->localRotation().IfSettled();
        return rotation && SameBits(*rotation, parentRotation_);
    }
    // The step past its common case, out of line: the axis (about the world's vertical as the
    // parent sees it, a function of the parent's world rotation, compared bitwise) and the turn
    // found again if they changed.
    void Turn(float degrees);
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
