/*
 * Keeps a body in its scene's physics world while enabled, and moves its object by explicit Euler
 * steps.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void RigidBody::Fields(FieldVisitor& v) {
    Visit(v, "isKinematic", isKinematic);
    Visit(v, "velocity", velocity_);
}

void RigidBody::Integrate(float dt) {
    if (isKinematic) return;
    SceneObject& o = sceneObject();
    // World axes, whatever the object's rotation: velocity 10 along z over 0.02 s adds 0.2.
    o.SetPosition(o.Position() + velocity_ * dt);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Of(*scene()).Add(*this);
}

void RigidBody::OnDisable() {
    PhysicsWorld::Of(*scene()).Remove(*this);
}

}  // namespace engine
