// UIRaycast: finds the topmost interface graphic under a screen point. Root canvases are ranked
// by sorting order (higher on top, then the later enabled); inside a canvas, later elements in
// the hierarchy are drawn over earlier ones. Only active, enabled graphics that are raycast
// targets count, and not those under an alpha group that does not block raycasts.
//
//   if (engine::SceneObject* hit = engine::UIRaycast::Topmost(scene, {540, 960})) ...
#pragma once

#include "engine/math/Math.h"

namespace engine {

class Scene;
class SceneObject;

class UIRaycast {
public:
    // The scene object of the topmost graphic hit; nullptr if none. Allocates nothing.
    static SceneObject* Topmost(const Scene& scene, Vector2 screenPoint);
};

}  // namespace engine
