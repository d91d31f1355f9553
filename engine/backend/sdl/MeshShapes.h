// MeshShapes: the few shapes the renderer draws, as flat-shaded triangle lists in a unit box
// centred on the origin (-0.5 to 0.5 on each axis). Meshes are names only; a name picks its
// shape: one containing "Coin" is a disc facing along z, "Sphere" an octahedron, anything
// else a box.
//
//   const ShapeData& box = ShapeFor("Cube");
//   upload(box.vertices.data(), box.vertices.size());
#pragma once

#include <string_view>
#include <vector>

namespace engine::sdl {

enum class Shape { Box, Disc, Octahedron, Count };

// Interleaved position (3 floats) and normal (3 floats) per vertex; three vertices a triangle.
struct ShapeData {
    std::vector<float> vertices;
    int VertexCount() const { return static_cast<int>(vertices.size() / 6); }
};

Shape ShapeForMesh(std::string_view meshName);
const ShapeData& ShapeVertices(Shape shape);

}  // namespace engine::sdl
