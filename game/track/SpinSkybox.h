// SpinSkybox: turns the sky object about its local y axis, rotationSpeed degrees per second of
// physics steps.
//
//   sky.AddComponent<SpinSkybox>().rotationSpeed = 2;
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

class SpinSkybox : public engine::Component {
    ENGINE_COMPONENT(SpinSkybox)
public:
    float rotationSpeed = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "rotationSpeed", rotationSpeed);
    }

protected:
    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        engine::Vector3 euler = o.LocalEulerAngles();
        euler.y += rotationSpeed * engine::Time::DeltaTime();
        o.SetLocalEulerAngles(euler);
    }
};
