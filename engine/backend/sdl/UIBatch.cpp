/*
 * Uploads the triangles its builder gathered to one vertex buffer and draws them blended, with
 * depth test and culling off. Init has to succeed before anything is drawn. Begin starts a
 * gathering and Flush draws it without emptying it, so a caller that flushes twice in a frame
 * calls Begin in between. After a lost context, Forget comes before Init.
 */
#include "engine/backend/sdl/UIBatch.h"

#include <algorithm>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"

namespace engine::sdl {

UIBatch::~UIBatch() {
    // After Forget both names are zero, so nothing here deletes an object that a newer context
    // made under the same name.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GlState::Deleted();
}

bool UIBatch::Init(std::string& why) {
    if (!program_.Build(kUIVertexShader, kUIFragmentShader, why)) return false;
    uScreen_ = program_.Uniform("uScreen");
    GlState::UseProgram(program_.id());
    glUniform1i(program_.Uniform("uAtlas"), 0);
    glGenVertexArrays(1, &vao_);
    GlState::BindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    GlState::BindArrayBuffer(vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array records vbo_ with the pointer, so Flush can replace the buffer's store
    // without setting the attributes again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, pixel)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // A new buffer has no store and a new program no screen size; the zeros make the next Begin
    // send uScreen.
    gpuBytes_ = 0;
    width_ = height_ = 0;
    if (glGetError() != GL_NO_ERROR) {
        why = "the interface's buffers could not be set up";
        return false;
    }
    return true;
}

void UIBatch::Forget() {
    program_.Forget();
    vao_ = vbo_ = 0;
}

void UIBatch::Begin(int width, int height, Vector2 whiteUv) {
    builder_.Begin(whiteUv);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    GlState::UseProgram(program_.id());
    glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
}

void UIBatch::Flush(unsigned atlas) {
    const size_t total = static_cast<size_t>(builder_.VertexCount());
    if (total == 0 || !vao_) return;
    // One store, orphaned each frame so the driver never waits on the last one.
    GlState::BindArrayBuffer(vbo_);
    // The store keeps its largest size so far: after 900 vertices, a flush of 600 still allocates
    // 900 and fills the first 600.
    gpuBytes_ = std::max(gpuBytes_, total * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpuBytes_), nullptr, GL_STREAM_DRAW);
    GpuStats::State();
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(total * sizeof(Vertex)),
                    builder_.Vertices().data());
    GlState::Enable(GL_DEPTH_TEST, false);
    GlState::Enable(GL_CULL_FACE, false);
    GlState::Enable(GL_BLEND, true);
    GlState::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlState::BindVertexArray(vao_);
    GlState::UseProgram(program_.id());
    GlState::BindTexture(atlas);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(total));
    GpuStats::Draw();
}

}  // namespace engine::sdl
