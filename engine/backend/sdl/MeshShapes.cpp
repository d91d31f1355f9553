/*
 * Builds each shape as a flat list of floats by cutting its faces into triangles, through Quad or
 * Triangle, and repeating the face's normal at each corner. Corners run counter-clockwise seen
 * from outside; swapping two would flip the triangle's facing and a normal computed from them.
 * ShapeForMesh picks the shape and ShapeVertices hands out lists that are built once.
 */
#include "engine/backend/sdl/MeshShapes.h"

#include <array>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::sdl {

namespace {

using V = glm::vec3;

void Triangle(ShapeData& s, V a, V b, V c, V n) {
    for (const V& p : {a, b, c}) {
        s.vertices.insert(s.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
}

// Counter-clockwise seen from outside, so the normal from the winding points outwards.
void Quad(ShapeData& s, V a, V b, V c, V d) {
    // The first three corners fix the normal for both halves, so all four must lie in one plane
    // and those three not on one line.
    const V n = glm::normalize(glm::cross(b - a, c - a));
    Triangle(s, a, b, c, n);
    Triangle(s, a, c, d, n);
}

ShapeData MakeBox() {
    ShapeData s;
    const float h = 0.5f;
    Quad(s, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    Quad(s, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    Quad(s, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    Quad(s, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    Quad(s, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    Quad(s, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
    return s;
}

ShapeData MakeDisc() {
    constexpr int kSegments = 20;
    ShapeData s;
    const float r = 0.5f, h = 0.5f;
    // Each segment adds 12 vertices, one triangle per face and a quad on the rim: 20 x 12 = 240 in
    // all.
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / kSegments;
        const V p0{r * std::cos(a0), r * std::sin(a0), 0},
            p1{r * std::cos(a1), r * std::sin(a1), 0};
        const V front{0, 0, h}, back{0, 0, -h};
        // p1 comes before p0 because, seen from behind, the angle runs the other way.
        Triangle(s, back + p1, back + p0, back, {0, 0, -1});
        Triangle(s, front + p0, front + p1, front, {0, 0, 1});
        Quad(s, back + p0, back + p1, front + p1, front + p0);
    }
    return s;
}

ShapeData MakeOctahedron() {
    ShapeData s;
    const float h = 0.5f;
    const std::array<V, 4> ring{V{h, 0, 0}, V{0, 0, h}, V{-h, 0, 0}, V{0, 0, -h}};
    const V top{0, h, 0}, bottom{0, -h, 0};
    for (size_t i = 0; i < ring.size(); ++i) {
        const V a = ring[i], b = ring[(i + 1) % ring.size()];
        // For a on +x and b on +z the cross product is (0.25, 0.25, 0.25), which points outwards.
        Triangle(s, a, top, b, glm::normalize(glm::cross(top - a, b - a)));
        Triangle(s, b, bottom, a, glm::normalize(glm::cross(bottom - b, a - b)));
    }
    return s;
}

}  // namespace

Shape ShapeForMesh(const Mesh& mesh) {
    switch (mesh.shape) {
        case MeshShape::Disc:
            return Shape::Disc;
        case MeshShape::Octahedron:
            return Shape::Octahedron;
        case MeshShape::Box:
            break;
    }
    return Shape::Box;
}

const ShapeData& ShapeVertices(Shape shape) {
    // Listed in the order of Shape's values, as the index is the cast enum; Count is not a valid
    // argument.
    static const std::array<ShapeData, static_cast<size_t>(Shape::Count)> shapes{
        MakeBox(), MakeDisc(), MakeOctahedron()};
    return shapes[static_cast<size_t>(shape)];
}

}  // namespace engine::sdl
