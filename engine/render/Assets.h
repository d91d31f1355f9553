// Render assets shared by reference: a material (a colour and a texture name) and a mesh (a
// name and its local bounds). The renderer backend draws from these; game code only passes
// them around (a burst made of copies of an obstacle's mesh and material, a trail's colour).
#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/math/Math.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

class Material : public DataAsset {
    ENGINE_ASSET(Material)
public:
    using DataAsset::DataAsset;
    Color color{1, 1, 1, 1};
    std::string texture;
    void Fields(FieldVisitor& v) override {
        Visit(v, "color", color);
        Visit(v, "texture", texture);
    }
};

class Mesh : public DataAsset {
    ENGINE_ASSET(Mesh)
public:
    using DataAsset::DataAsset;
    Bounds bounds{{0, 0, 0}, {1, 1, 1}};
    void Fields(FieldVisitor& v) override { Visit(v, "bounds", bounds); }
};

}  // namespace engine
