/*
 * Registers the physics components with TypeRegistry, one templated call for each type.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void RegisterPhysicsTypes() {
    using R = TypeRegistry;
    R::Component<RigidBody>();
    // Collider itself is abstract, so its concrete box and sphere kinds are registered instead.
    R::Component<BoxCollider>();
    R::Component<SphereCollider>();
    R::Component<PoseInterpolator>();
}

}  // namespace engine
