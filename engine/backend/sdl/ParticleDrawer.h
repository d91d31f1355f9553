// ParticleDrawer: draws the live particles of emitters, alpha-blended, one instanced draw per
// shape for all emitters together (each particle carries its own proportions). A particle is its
// ParticleRenderer's mesh shape (MeshShapes.h, proportioned as the mesh's bounds, `size` across its
// longest side) in the renderer's material colour, or a box in the emitter's colour without a
// renderer; either way with the particle's fading alpha.
//
//   drawer.Begin();
//   drawer.Add(emitter, object.GetComponent<ParticleRenderer>());   // per emitter
//   drawer.Draw(view);                     // after the opaque pass, depth writes off
//
// Per-particle data goes to one stream buffer; the CPU copy and the batch list only grow, so a
// steady frame allocates nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/backend/sdl/ShapeBuffer.h"

namespace engine {
class ParticleEmitter;
class ParticleRenderer;
}  // namespace engine

namespace engine::sdl {

// Outputs vNormal, vWorld, vColor for kSceneFragmentShader. The benchmark draws with it too.
inline constexpr const char* kParticleVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace;  // centre, size
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aScale;  // the shape's proportions, longest side 1
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec3 world = aPlace.xyz + aPosition * aScale * aPlace.w;
    vWorld = world;
    vNormal = aNormal / aScale;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

class ParticleDrawer {
public:
    ParticleDrawer() = default;
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    // `shapes` must outlive the drawer.
    bool Init(const ShapeBuffer& shapes, std::string& why);
    void Begin();
    // `renderer` may be null (boxes in the emitter's colour).
    void Add(const ParticleEmitter& emitter, const ParticleRenderer* renderer);
    void Draw(const SceneView& view);
    int ParticlesDrawn() const;
    // This frame's particles of one shape, kFloats each: centre xyz, size, rgba, proportions
    // xyz, one unused.
    static constexpr size_t kFloats = 12;
    const std::vector<float>& Instances(Shape shape) const {
        return instances_[static_cast<size_t>(shape)];
    }
    // Drops every GL name without deleting it: the context is gone.
    void Forget();

private:
    const ShapeBuffer* shapes_ = nullptr;
    GlProgram program_;
    ViewUniforms view_;
    unsigned vao_ = 0, instanceVbo_ = 0;
    size_t gpuBytes_ = 0;
    std::array<std::vector<float>, static_cast<size_t>(Shape::Count)> instances_;
};

}  // namespace engine::sdl
