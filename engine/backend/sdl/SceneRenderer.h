// SceneRenderer: draws a scene through its main camera with OpenGL ES 3. Every active object
// with an enabled MeshRenderer is drawn as the shape its mesh names (MeshShapes.h) fitted to the
// mesh's bounds and placed by the object's world transform, in its material's colour (white
// without one), lit by one directional light and fading into the camera's background colour
// with distance. Then, alpha-blended over that without writing depth, the ribbons of trail
// renderers (TrailDrawer.h) and the live particles of particle emitters (ParticleDrawer.h).
//
//   SceneRenderer renderer;
//   if (!renderer.Init(why)) ...;                     // with the window's context current
//   scene.SetRenderStep([&] { renderer.Draw(scene, Screen::Width(), Screen::Height()); });
//   renderer.RecreateGpuResources(why);               // on a new context, after a loss
//
// A frame walks the hierarchy once, leaves out objects whose bounds lie outside the view
// (tested on the world box, so mirrored sections cull like any other), and gathers each shape's
// instances (world matrix and colour) into one streamed buffer: the opaque scene is one
// instanced draw per shape, with one program and one vertex array. The lists and buffers keep
// their storage: a frame allocates nothing. GpuStats counts what it asks of GL. Objects whose
// material casts a shadow get a soft blob on the ground, all of them in one more instanced draw
// with a small program of their own (ShadowShading.h). Objects whose material names a surface
// pattern (a road's markings) are drawn in a draw per shape and pattern of their own, the same
// program sampling the pattern's texture, made once from the pattern when it is first drawn.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/ParticleDrawer.h"
#include "engine/backend/sdl/SceneShading.h"
#include "engine/backend/sdl/ShapeBuffer.h"
#include "engine/backend/sdl/TrailDrawer.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class Scene;
class SurfacePattern;
class SceneObject;
class ParticleEmitter;
class TrailRenderer;
}  // namespace engine

namespace engine::sdl {

struct RenderSettings {
    Vector3 lightDirection{-0.35f, -0.85f, 0.4f};  // where the light travels, world space
    float ambient = 0.45f;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& why);
    // Drops every GL name without deleting it (they died with the old context) and builds all
    // of them again on the current one.
    bool RecreateGpuResources(std::string& why);
    // Clears to the camera's background (or a neutral sky without a camera) and draws.
    void Draw(const Scene& scene, int width, int height);
    int ObjectsDrawn() const { return drawn_; }
    int ObjectsCulled() const { return culled_; }
    // This frame's opaque instances of one shape: 16 floats each, the world matrix's columns 0 to 3
    // (xyz) then the colour (rgba), as uploaded. For benchmarks that draw the same geometry.
    static constexpr size_t kInstanceFloats = 16;
    const std::vector<float>& Instances(Shape shape) const {
        return instances_[static_cast<size_t>(shape)];
    }
    // This frame's opaque instances painted with a pattern, in the same layout, by slot (one slot
    // per pattern met, the first kPatternSlots of them; more are drawn plain), and the pattern
    // and texture in each slot.
    static constexpr size_t kPatternSlots = 2;
    const std::vector<float>& PatternedInstances(size_t slot, Shape shape) const {
        return instances_[(1 + slot) * kShapes + static_cast<size_t>(shape)];
    }
    const SurfacePattern* PatternIn(size_t slot) const { return patterns_[slot].pattern; }
    unsigned PatternTexture(size_t slot) const { return patterns_[slot].texture; }
    // The pattern's texture: on the road's 12 by 10 m pattern a texel is about 5 by 8 cm.
    static constexpr int kPatternTexelsAcross = 256, kPatternTexelsAlong = 128;
    const ShapeBuffer& Shapes() const { return shapes_; }
    // This frame's particles and ribbons, as drawn.
    const ParticleDrawer& Particles() const { return particles_; }
    const TrailDrawer& Trails() const { return trails_; }
    int ParticlesDrawn() const { return particles_.ParticlesDrawn(); }
    int TrailStripsDrawn() const { return trails_.StripsDrawn(); }

    RenderSettings settings;

private:
    void Gather(const SceneObject& object);
    size_t ListFor(Shape shape, const Material* material, const Color& color);
    void UsePattern(size_t slot);
    void DrawInstances();
    void DrawShadows(const SceneView& view);
    void DrawEffects(const SceneView& view);
    void AddShadow(const Matrix4& model, float strength);
    static constexpr float kShadowHeight = 0.015f, kShadowThickness = 0.001f;
    static constexpr float kShadowMaxHeight = 3.0f;  // objects higher off the ground cast none
    void ForgetGpuResources();

    ShapeBuffer shapes_;
    GlProgram program_, shadowProgram_;
    ViewUniforms view_, shadowView_;
    int patternedUniform_ = -1, patternMapUniform_ = -1, patternSamplerUniform_ = -1;
    unsigned vao_ = 0, instanceVbo_ = 0, shadowVbo_ = 0;
    size_t gpuBytes_ = 0, shadowBytes_ = 0;
    std::vector<float> shadows_;  // disc instances, laid out as the opaque ones
    Vector3 lightDirection_{0.0f, -1.0f, 0.0f};
    int drawn_ = 0, culled_ = 0;
    Vector4 planes_[6];  // the view's frustum, normals inwards
    // Per shape, opaque materials first, then each pattern slot's, then the see-through ones
    // (colour alpha below 1).
    static constexpr size_t kShapes = static_cast<size_t>(Shape::Count);
    std::array<std::vector<float>, (2 + kPatternSlots) * kShapes> instances_;
    struct PatternSlot {
        const SurfacePattern* pattern = nullptr;  // assets live as long as the game
        unsigned texture = 0;
    };
    std::array<PatternSlot, kPatternSlots> patterns_;
    // Gathered by the opaque pass for the blended one.
    std::vector<const ParticleEmitter*> emitters_;
    std::vector<const TrailRenderer*> trailList_;
    ParticleDrawer particles_;
    TrailDrawer trails_;
};

}  // namespace engine::sdl
