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

    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        engine::Vector3 euler = world_ ? o.EulerAnglesWorld() : o.LocalEulerAngles();
        euler.y += rotationSpeed * engine::Time::DeltaTime();
        if (world_) {
            o.SetEulerAngles(euler);
        } else {
            o.SetLocalEulerAngles(euler);
        }
    }

private:
    bool world_;
};
