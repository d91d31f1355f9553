// SpinAboutY: turns its object about the vertical axis, rotationSpeed degrees per second of
// physics steps (so it stops while the game is paused): about the world's y axis or its own.
#pragma once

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
        if (degrees != turnDegrees_) {  // the same every step at a steady speed
            turnDegrees_ = degrees;
            turn_ = glm::angleAxis(glm::radians(degrees), engine::kUp);
        }
        const engine::Quaternion& turn = turn_;
        if (world_) {
            o.SetRotation(glm::normalize(turn * o.Rotation()));
        } else {
            o.localRotation = glm::normalize(turn * o.localRotation);
        }
    }

private:
    bool world_;
    float turnDegrees_ = 0.0f;
    engine::Quaternion turn_ = engine::kIdentity;
};
