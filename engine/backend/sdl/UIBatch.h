// UIBatch: the interface's triangles drawn from one streamed buffer in one draw, in the order
// UIBatchBuilder keeps (the painter's), with one program sampling the glyph atlas (shapes its
// white cell). One program is one shader variant for a software driver to compile at the first
// frame rather than two.
//
//   batch.Begin(width, height, text.WhiteUv());
//   batch.BeginElement();  batch.Add(...) x 3n;  batch.EndElement();
//   text.AppendPlaced(batch, ...);                 // an element of glyphs
//   batch.Flush(text.Texture());
//
// The lists keep their storage, so a steady frame allocates nothing.
#pragma once

#include <string>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/UIBatchBuilder.h"
#include "engine/math/Math.h"

namespace engine::sdl {

// The batch's program (the benchmark draws with it too).
inline constexpr const char* kUIVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPixel.x / uScreen.x * 2.0 - 1.0, 1.0 - aPixel.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
inline constexpr const char* kUIFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

class UIBatch {
public:
    using Vertex = UIBatchBuilder::Vertex;

    UIBatch() = default;
    ~UIBatch();
    UIBatch(const UIBatch&) = delete;
    UIBatch& operator=(const UIBatch&) = delete;

    bool Init(std::string& why);
    // Drops every GL name without deleting it: the context is gone.
    void Forget();
    bool Ready() const { return vao_ != 0; }

    void Begin(int width, int height, Vector2 whiteUv);
    Vector2 WhiteUv() const { return builder_.WhiteUv(); }
    void SetClip(std::optional<UIBatchBuilder::Box> clip) { builder_.SetClip(clip); }
    const std::optional<UIBatchBuilder::Box>& Clip() const { return builder_.Clip(); }
    void BeginElement() { builder_.BeginElement(); }
    void Add(const Vertex& v) { builder_.Add(v); }
    void EndElement() { builder_.EndElement(); }
    // Draws what was added since Begin; `atlas` is the glyph texture.
    void Flush(unsigned atlas);
    // What the last frame drew, in drawing order (kept until the next Begin).
    const UIBatchBuilder& Built() const { return builder_; }

private:
    UIBatchBuilder builder_;
    GlProgram program_;
    int uScreen_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    size_t gpuBytes_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::sdl
