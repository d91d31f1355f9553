// The physics module's part of the type registry (engine/core/TypeRegistry.h): its components and
// data assets by type name. The program calls each module's in the module order, before
// content is loaded.
#pragma once

namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
