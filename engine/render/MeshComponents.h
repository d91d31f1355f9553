// Mesh filter (which mesh an object shows) and mesh renderer (whether and with which material).
// A renderer is shown while the component is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Assets.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    Ref<Mesh> sharedMesh;
    void Fields(FieldVisitor& v) override { Visit(v, "sharedMesh", sharedMesh); }
};

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    Ref<Material> material;
    void Fields(FieldVisitor& v) override { Visit(v, "material", material); }
};

}  // namespace engine
