// SceneRenderer: draws a scene through its main camera with OpenGL ES 3. Every active object
// with an enabled MeshRenderer is drawn as the shape its mesh names (MeshShapes.h) fitted to the
// mesh's bounds and placed by the object's world transform, in its material's colour (white
// without one), lit by one directional light and fading into the camera's background colour
// with distance. Then, alpha-blended over that without writing depth, the ribbons of trail
// renderers (TrailDrawer.h) and the live particles of particle emitters (ParticleDrawer.h).
//
//   SceneRenderer renderer;
//   if (!renderer.Init(why)) ...;                     // with the window's context current
//   scene.SetRenderStep([&] { renderer.Draw(scene, Screen::Width(), Screen::Height()); });
//
// A frame walks the hierarchy in place and sets a few uniforms per object; the lists of effects
// it gathers on the way, and the drawers' buffers, keep their storage: it allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/ParticleDrawer.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/backend/sdl/ShapeBuffer.h"
#include "engine/backend/sdl/TrailDrawer.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
class SceneObject;
class ParticleEmitter;
class TrailRenderer;
}  // namespace engine

namespace engine::sdl {

struct RenderSettings {
    Vector3 lightDirection{-0.35f, -0.85f, 0.4f};  // where the light travels, world space
    float ambient = 0.45f;
    float fogStart = 45.0f;  // distance from the camera where fog begins, and where it is whole
    float fogEnd = 140.0f;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& why);
    // Clears to the camera's background (or a neutral sky without a camera) and draws.
    void Draw(const Scene& scene, int width, int height);
    int ObjectsDrawn() const { return drawn_; }
    int ParticlesDrawn() const { return particles_.ParticlesDrawn(); }
    int TrailStripsDrawn() const { return trails_.StripsDrawn(); }

    RenderSettings settings;

private:
    void DrawTree(const SceneObject& object);
    void DrawChildren(const SceneObject& object);
    void DrawEffects(const SceneView& view);

    ShapeBuffer shapes_;
    GlProgram program_;
    ViewUniforms view_;
    unsigned vao_ = 0;
    int uModel_ = -1, uNormal_ = -1, uColor_ = -1;
    int drawn_ = 0;
    // Gathered by the opaque pass for the blended one.
    std::vector<const ParticleEmitter*> emitters_;
    std::vector<const TrailRenderer*> trailList_;
    ParticleDrawer particles_;
    TrailDrawer trails_;
};

}  // namespace engine::sdl
