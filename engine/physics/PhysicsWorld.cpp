#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"

namespace engine {

void PhysicsWorld::Add(RigidBody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Step(float dt) {
    for (RigidBody* body : bodies_)
        body->Integrate(dt);
}

}  // namespace engine
