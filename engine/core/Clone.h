// CloneHierarchy: the copy behind instantiation. Objects, transforms, tags, active flags and
// components are copied; component fields go through their field lists, and references to
// anything inside the original hierarchy are pointed at the matching copy.
#pragma once

#include <memory>

#include "engine/core/SceneObject.h"

namespace engine {

// The copy is not yet in the scene's tree: the caller adopts it, which runs creation calls.
std::unique_ptr<SceneObject> CloneHierarchy(const SceneObject& original, Scene* scene);

}  // namespace engine
