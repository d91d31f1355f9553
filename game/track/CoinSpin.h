// CoinSpin: turns its object about the world vertical axis, rotationSpeed degrees per second of
// physics steps (so it stops while the game is paused).
//
//   coin.AddComponent<CoinSpin>().rotationSpeed = 180;
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

class CoinSpin : public engine::Component {
    ENGINE_COMPONENT(CoinSpin)
public:
    float rotationSpeed = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "rotationSpeed", rotationSpeed);
    }

protected:
    void OnPhysicsStep() override {
        engine::SceneObject& o = sceneObject();
        engine::Vector3 euler = o.EulerAnglesWorld();
        euler.y += rotationSpeed * engine::Time::DeltaTime();
        o.SetEulerAngles(euler);
    }
};
