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
