// UIBatchBuilder: the interface's triangles of a frame, free of GL so they can be checked on
// their own. Elements (a shape, a text) arrive in painter's order and are kept in it, for one
// draw sampling the glyph atlas (shapes sample its white cell).
//
// Positions are pixels, y down from the top-left. A clip rectangle (a scroll view's viewport)
// cuts the triangles of the elements added while it is set, so clipping needs no scissor and
// no draw of its own.
//
//   builder.Begin(whiteUv);
//   builder.BeginElement();  builder.Add(v0); builder.Add(v1); builder.Add(v2);
//   builder.EndElement();
//   upload(builder.Vertices());
//
// Every list keeps its storage, so a steady frame allocates nothing.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine::sdl {

class UIBatchBuilder {
public:
    struct Vertex {
        Vector2 pixel;
        Vector2 uv;
        Color color;
    };
    // x0 <= x1, y0 <= y1, in pixels.
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };

    UIBatchBuilder();

    void Begin(Vector2 whiteUv);
    Vector2 WhiteUv() const { return whiteUv_; }
    void SetClip(std::optional<Box> clip) { clip_ = clip; }
    const std::optional<Box>& Clip() const { return clip_; }

    void BeginElement();
    // Three vertices a triangle.
    void Add(const Vertex& v) { pending_.push_back(v); }
    void EndElement();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

private:
    void ClipPending();

    Vector2 whiteUv_{0.5f};
    std::optional<Box> clip_;
    std::vector<Vertex> pending_, clipped_, vertices_;
};

}  // namespace engine::sdl
