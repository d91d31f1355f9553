// PhysicsWorld: the physics of one scene. Each fixed step, after the components' physics-step
// calls, it moves the rigid bodies by their velocities.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class RigidBody;

class PhysicsWorld {
public:
    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Step(float dt);
    size_t BodyCount() const { return bodies_.size(); }

private:
    std::vector<RigidBody*> bodies_;  // enabled bodies; each leaves before it is freed
};

}  // namespace engine
