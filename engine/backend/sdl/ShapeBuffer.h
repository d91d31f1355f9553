// ShapeBuffer: every shape of MeshShapes.h in one static GL vertex buffer, each shape a range of
// its vertices (position then normal, six floats a vertex). The scene's meshes and the particles
// drawn as meshes share it. Needs a current GL context.
//
//   ShapeBuffer shapes;
//   if (!shapes.Init(why)) ...;
//   shapes.BindAttributes(0, 1);  // with the VAO that draws them bound
//   glDrawArrays(GL_TRIANGLES, shapes.range(Shape::Box).first, shapes.range(Shape::Box).count);
#pragma once

#include <array>
#include <string>

#include "engine/backend/sdl/MeshShapes.h"

namespace engine::sdl {

class ShapeBuffer {
public:
    struct Range {
        int first = 0, count = 0;  // vertices
    };

    ShapeBuffer() = default;
    ~ShapeBuffer();
    ShapeBuffer(const ShapeBuffer&) = delete;
    ShapeBuffer& operator=(const ShapeBuffer&) = delete;

    bool Init(std::string& why);
    // Points the bound vertex array's position and normal attributes into this buffer.
    void BindAttributes(unsigned positionLocation, unsigned normalLocation) const;
    const Range& range(Shape shape) const { return ranges_[static_cast<size_t>(shape)]; }
    // Drops the buffer's name without deleting it: its context is gone.
    void Forget() { vbo_ = 0; }

private:
    unsigned vbo_ = 0;
    std::array<Range, static_cast<size_t>(Shape::Count)> ranges_{};
};

}  // namespace engine::sdl
