// SceneRenderer: draws a scene through its main camera with OpenGL ES 3. Every active object
// with an enabled MeshRenderer is drawn as the shape its mesh names (MeshShapes.h) fitted to the
// mesh's bounds and placed by the object's world transform, in its material's colour (white
// without one), lit by one directional light and fading into the camera's background colour
// with distance. Particles and trails are not drawn.
//
//   SceneRenderer renderer;
//   if (!renderer.Init(why)) ...;                     // with the window's context current
//   scene.SetRenderStep([&] { renderer.Draw(scene, Screen::Width(), Screen::Height()); });
//
// A frame walks the hierarchy in place and sets a few uniforms per object: it allocates nothing.
#pragma once

#include <array>
#include <string>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/MeshShapes.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
class SceneObject;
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

    RenderSettings settings;

private:
    struct Range {
        int first = 0, count = 0;
    };
    void DrawTree(const SceneObject& object);
    void DrawChildren(const SceneObject& object);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::array<Range, static_cast<size_t>(Shape::Count)> ranges_{};
    int uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uLight_ = -1, uAmbient_ = -1,
        uCamera_ = -1, uFogColor_ = -1, uFog_ = -1;
    int drawn_ = 0;
};

}  // namespace engine::sdl
