#include "engine/backend/sdl/UIBatch.h"

#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/SceneShading.h"

namespace engine::sdl {

namespace {

const char* kVertexShader = R"(#version 300 es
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

const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace

UIBatch::~UIBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (white_) glDeleteTextures(1, &white_);
}

bool UIBatch::Init(std::string& why) {
    if (!program_.Build(kVertexShader, kFragmentShader, why)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uAtlas_ = program_.Uniform("uAtlas");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, pixel)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    gpuBytes_ = 0;

    const unsigned char white = 255;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    vertices_.reserve(8192);
    if (glGetError() != GL_NO_ERROR) {
        why = "the interface's buffers could not be set up";
        return false;
    }
    return true;
}

void UIBatch::Forget() {
    program_.Forget();
    vao_ = vbo_ = white_ = 0;
}

void UIBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
}

void UIBatch::Flush(unsigned texture) {
    if (vertices_.empty() || !vao_) return;
    StreamUpload(vbo_, vertices_.data(), vertices_.size() * sizeof(Vertex), gpuBytes_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
    glUniform1i(uAtlas_, 0);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    GpuStats::State(9);
    GpuStats::Draw();
    vertices_.clear();
}

}  // namespace engine::sdl
