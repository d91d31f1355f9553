// Render assets shared by reference: a material (a colour, a texture name and the paint laid on
// its surfaces) and a mesh (the shape the renderer draws and its local bounds). The renderer
// backend draws from these; game code only passes them around (a burst made of copies of an
// obstacle's mesh and material, a trail's colour).
#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/math/Math.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/SurfacePattern.h"

namespace engine {

class Material : public DataAsset {
    ENGINE_ASSET(Material)
public:
    using DataAsset::DataAsset;
    Color color{1, 1, 1, 1};
    std::string texture;
    float shadow = 0.0f;  // how dark the soft blob under an object of this material is, 0 none
    Ref<SurfacePattern> pattern;  // markings painted over the colour, mapped by world position
    void Fields(FieldVisitor& v) override {
        Visit(v, "color", color);
        Visit(v, "texture", texture);
        Visit(v, "shadow", shadow);
        Visit(v, "pattern", pattern);
    }
};

// The shapes the renderer draws, each fitted to the mesh's bounds.
enum class MeshShape : int32_t { Box = 0, Disc = 1, Octahedron = 2 };

class Mesh : public DataAsset {
    ENGINE_ASSET(Mesh)
public:
    using DataAsset::DataAsset;
    MeshShape shape = MeshShape::Box;
    Bounds bounds{{0, 0, 0}, {1, 1, 1}};
    void Fields(FieldVisitor& v) override {
        Visit(v, "shape", shape);
        Visit(v, "bounds", bounds);
    }
};

}  // namespace engine
