// RigidBody: a body whose velocity moves its object every physics step. There is no gravity
// and no collision response: contacts are reported, never resolved.
//
//   auto& rb = car.AddComponent<engine::RigidBody>();
//   rb.SetVelocity({0, 0, 10});      // the object moves 10 units along z per second
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RigidBody : public Component {
    ENGINE_COMPONENT(RigidBody)
public:
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    // Kinematic bodies are moved by code only; their velocity is not integrated.
    bool isKinematic = false;

    void Fields(FieldVisitor& v) override;

    // Moves the object by its velocity over dt (the physics world calls this every step).
    void Integrate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 velocity_{0.0f};
};

}  // namespace engine
