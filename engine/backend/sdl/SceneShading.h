// SceneShading: what the scene's passes (opaque shapes, particles, trails) share: the view of the
// frame (camera, light, fog) and a fragment shader that lights a vertex colour by one coloured
// directional light, fades it into the fog and keeps its alpha for blending.
//
//   ViewUniforms u;  u.Find(program);   // once, after linking a program using the shader
//   glUseProgram(program.id());  u.Set(view);
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/math/Math.h"

namespace engine::sdl {

struct SceneView {
    Matrix4 viewProj{1.0f};
    Vector3 eye{0.0f};
    Vector3 light{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
    float ambient = 0.45f;
    Color lightColor{1, 1, 1, 1};
    Color fogColor;
    float fogStart = 45.0f, fogEnd = 140.0f;
};

// Inputs vNormal, vWorld, vColor: the effects' passes (particles, trails).
extern const char* const kSceneFragmentShader;
// The same light and fog for the opaque scene, which may paint a surface pattern first: with
// uPatterned on, the texture on unit 0 at vPattern (premultiplied paint, SurfacePattern.h) goes
// over the vertex colour before it is lit. The switch is a uniform, so a draw without a
// pattern branches past the sample as a whole and pays nothing for it.
extern const char* const kSurfaceFragmentShader;

// Replaces the contents of a per-frame vertex buffer: a fresh store each frame (orphaning, so
// the driver never waits on last frame's draw), grown to the largest frame seen in `storeBytes`.
// Leaves the buffer bound (through GlState); counts as one state change.
void StreamUpload(unsigned vbo, const void* data, size_t bytes, size_t& storeBytes);
// The same for lists laid one after another (instances by shape): the first list's floats at
// byte 0, the next right after. False, and nothing bound, when every list is empty.
bool StreamUpload(unsigned vbo, std::span<const std::vector<float>> lists, size_t& storeBytes);

struct ViewUniforms {
    int viewProj = -1, light = -1, ambient = -1, lightColor = -1, camera = -1, fogColor = -1,
        fog = -1;
    void Find(const GlProgram& program);
    // With the program in use.
    void Set(const SceneView& view) const;
};

}  // namespace engine::sdl
