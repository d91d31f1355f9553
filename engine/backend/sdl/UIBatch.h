// UIBatch: the interface's triangles for one draw: pixel positions (y down from the top-left),
// atlas coordinates and colours. Shapes sample a white texel of the atlas and text its glyphs,
// so a whole interface, in painter's order, is one draw with one program and one texture.
//
//   batch.Begin(width, height);
//   batch.Triangle(a, b, c, white, color);      // or TextRenderer::Append(batch, ...)
//   batch.Flush(atlasTexture);                   // 0: the batch's own white texture
//
// The vertex list keeps its storage, so a steady frame allocates nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Math.h"

namespace engine::sdl {

class UIBatch {
public:
    struct Vertex {
        Vector2 pixel;
        Vector2 uv;
        Color color;
    };

    UIBatch() = default;
    ~UIBatch();
    UIBatch(const UIBatch&) = delete;
    UIBatch& operator=(const UIBatch&) = delete;

    bool Init(std::string& why);
    // Drops every GL name without deleting it: the context is gone.
    void Forget();
    bool Ready() const { return vao_ != 0; }

    void Begin(int width, int height);
    void Add(const Vertex& v) { vertices_.push_back(v); }
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uv, Color color) {
        vertices_.push_back({a, uv, color});
        vertices_.push_back({b, uv, color});
        vertices_.push_back({c, uv, color});
    }
    bool Empty() const { return vertices_.empty(); }
    // Draws what was added since Begin, sampling `texture` (0: a white texel at uv 0.5, 0.5).
    void Flush(unsigned texture);

private:
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uAtlas_ = -1;
    size_t gpuBytes_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::sdl
