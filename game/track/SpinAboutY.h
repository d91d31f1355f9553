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
        // axis is found again only when the parent's world rotation has changed (compared
        // bitwise: the axis is a function of it, and a root parent's is its local value, so
        // no pose is checked for it).
        const bool parentAxis = world_ && o.Parent();
        if (parentAxis) {
            const engine::Quaternion rotation = o.Parent()->Rotation();
            if (!parentAxisKnown_ ||
                std::memcmp(&rotation, &parentRotation_, sizeof(engine::Quaternion)) != 0) {
                parentAxis_ = glm::inverse(rotation) * engine::kUp;
                parentRotation_ = rotation;
                parentAxisKnown_ = true;
                turnKnown_ = false;
            }
        }
        // The same every step, as a rule.
        if (!turnKnown_ || degrees != turnDegrees_ || parentAxis != turnAboutParentAxis_) {
            turnDegrees_ = degrees;
            turnAboutParentAxis_ = parentAxis;
            turn_ = glm::angleAxis(glm::radians(degrees), parentAxis ? parentAxis_ : engine::kUp);
            turnKnown_ = true;
        }
        // Applied when the rotation is next read (the renderer, a collider meeting another):
        // the same bits as turning now, at the cost of a count while nothing looks.
        o.localRotation.DeferTurn(turn_);
    }

private:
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
