// TrailDrawer: draws the ribbons of trail renderers (TrailRenderer::AppendRibbon), lit as a
// surface facing up and alpha-blended: every unbroken run of points is a triangle strip, and the
// strips are joined by degenerate triangles into one strip, so all trails are one draw.
//
//   drawer.Begin();
//   drawer.Add(trail, Time::Now());        // per trail
//   drawer.Draw(view);                     // after the opaque pass, depth writes off
//
// The vertex and strip lists only grow, so a steady frame allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/render/TrailRenderer.h"

namespace engine::sdl {

// Outputs vNormal, vWorld, vColor for kSceneFragmentShader. The benchmark draws with it too.
inline constexpr const char* kTrailVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vNormal = vec3(0.0, 1.0, 0.0);
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

class TrailDrawer {
public:
    TrailDrawer() = default;
    ~TrailDrawer();
    TrailDrawer(const TrailDrawer&) = delete;
    TrailDrawer& operator=(const TrailDrawer&) = delete;

    bool Init(std::string& why);
    void Begin();
    void Add(const TrailRenderer& trail, double now) {
        trail.AppendRibbon(now, vertices_, strips_);
    }
    void Draw(const SceneView& view);
    int StripsDrawn() const { return static_cast<int>(strips_.size()); }
    // The joined strip of the last Draw.
    const std::vector<TrailRenderer::RibbonVertex>& Joined() const { return joined_; }
    // Drops every GL name without deleting it: the context is gone.
    void Forget();

private:
    GlProgram program_;
    ViewUniforms view_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t gpuBytes_ = 0;
    std::vector<TrailRenderer::RibbonVertex> vertices_;
    std::vector<TrailRenderer::RibbonStrip> strips_;
    std::vector<TrailRenderer::RibbonVertex> joined_;
};

}  // namespace engine::sdl
