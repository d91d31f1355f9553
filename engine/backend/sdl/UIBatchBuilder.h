// UIBatchBuilder: the interface's triangles sorted into draws, free of GL so the order can be
// checked on its own. Elements (a shape, a text) arrive in painter's order; each goes into the
// earliest draw that keeps every element it overlaps, drawn before it, still before it:
//
//   draw 0: solid colour only (no texture is sampled, which is most of the interface's area)
//   draw 1: anything, sampling the glyph atlas (shapes sample its white cell)
//
// A shape lands in draw 0 unless it lies over something already in draw 1 (a panel over a
// text); a text always lands in draw 1. Within a draw the painter's order is kept, so the
// picture is the one a single draw in painter's order gives, for at most two draws.
//
// Positions are pixels, y down from the top-left. A clip rectangle (a scroll view's viewport)
// cuts the triangles of the elements added while it is set, so clipping needs no scissor and
// no draw of its own.
//
//   builder.Begin(whiteUv);
//   builder.BeginElement(UIInk::Solid);  builder.Add(v0); builder.Add(v1); builder.Add(v2);
//   builder.EndElement();
//   for (int d = 0; d < UIBatchBuilder::kDraws; ++d) upload(builder.Draw(d));
//
// Every list keeps its storage, so a steady frame allocates nothing.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine::sdl {

enum class UIInk { Solid, Glyphs };

class UIBatchBuilder {
public:
    static constexpr int kDraws = 2;
    static constexpr int kSolidDraw = 0, kTexturedDraw = 1;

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

    void BeginElement(UIInk ink);
    // Three vertices a triangle.
    void Add(const Vertex& v) { pending_.push_back(v); }
    void EndElement();

    const std::vector<Vertex>& Draw(int index) const { return draws_[static_cast<size_t>(index)]; }
    int VertexCount() const;
    // Draws with any vertices.
    int DrawsUsed() const;

private:
    void ClipPending();

    Vector2 whiteUv_{0.5f};
    std::optional<Box> clip_;
    UIInk ink_ = UIInk::Solid;
    std::vector<Vertex> pending_, clipped_;
    std::array<std::vector<Vertex>, kDraws> draws_;
    std::vector<Box> textured_;  // the boxes of the elements in the textured draw
};

}  // namespace engine::sdl
