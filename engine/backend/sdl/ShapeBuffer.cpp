/*
 * Packs the vertices of every shape end to end into one GL buffer and notes where each begins, so
 * one attribute setup serves them all and a draw picks its shape by range. Init has to succeed
 * before BindAttributes, which ties the buffer to whichever vertex array is bound at that moment.
 */
#include "engine/backend/sdl/ShapeBuffer.h"

#include <vector>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

ShapeBuffer::~ShapeBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    GlState::Deleted();
}

bool ShapeBuffer::Init(std::string& why) {
    std::vector<float> all;
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const ShapeData& shape = ShapeVertices(static_cast<Shape>(i));
        // Taken before this shape is appended: with 216 floats already in the list, it starts at
        // vertex 216 / 6 = 36.
        ranges_[i] = {static_cast<int>(all.size() / 6), shape.VertexCount()};
        all.insert(all.end(), shape.vertices.begin(), shape.vertices.end());
    }
    glGenBuffers(1, &vbo_);
    GlState::BindArrayBuffer(vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(float)), all.data(),
                 GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        why = "the shapes' vertex buffer could not be set up";
        return false;
    }
    return true;
}

void ShapeBuffer::BindAttributes(unsigned positionLocation, unsigned normalLocation) const {
    GlState::BindArrayBuffer(vbo_);
    glEnableVertexAttribArray(positionLocation);
    glVertexAttribPointer(positionLocation, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(normalLocation);
    glVertexAttribPointer(normalLocation, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
}

}  // namespace engine::sdl
