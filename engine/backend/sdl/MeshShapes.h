// MeshShapes: the few shapes the renderer draws, as flat-shaded triangle lists in a unit box
// centred on the origin (-0.5 to 0.5 on each axis). A mesh asset's `shape` picks one: a box, a
// disc facing along z, or an octahedron.
//
//   const ShapeData& box = ShapeVertices(ShapeForMesh(mesh));
//   upload(box.vertices.data(), box.vertices.size());
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Assets.h"

namespace engine::sdl {

enum class Shape { Box, Disc, Octahedron, Count };

// Interleaved position (3 floats) and normal (3 floats) per vertex; three vertices a triangle.
struct ShapeData {
    std::vector<float> vertices;
    int VertexCount() const { return static_cast<int>(vertices.size() / 6); }
};

Shape ShapeForMesh(const Mesh& mesh);
const ShapeData& ShapeVertices(Shape shape);

}  // namespace engine::sdl
