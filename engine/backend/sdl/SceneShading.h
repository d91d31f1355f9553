// SceneShading: what the scene's passes (opaque shapes, particles, trails) share: the view of the
// frame (camera, light, fog) and a fragment shader that lights a vertex colour by one directional
// light, fades it into the fog and keeps its alpha for blending.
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
    Color fogColor;
    float fogStart = 45.0f, fogEnd = 140.0f;
};

// Inputs vNormal, vWorld, vColor.
inline constexpr const char* kSceneFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse);
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Replaces the contents of a per-frame vertex buffer: a fresh store each frame (orphaning, so
// the driver never waits on last frame's draw), grown to the largest frame seen in `storeBytes`.
// Leaves the buffer bound (through GlState); counts as one state change.
void StreamUpload(unsigned vbo, const void* data, size_t bytes, size_t& storeBytes);
// The same for lists laid one after another (instances by shape): the first list's floats at
// byte 0, the next right after. False, and nothing bound, when every list is empty.
bool StreamUpload(unsigned vbo, std::span<const std::vector<float>> lists, size_t& storeBytes);

struct ViewUniforms {
    int viewProj = -1, light = -1, ambient = -1, camera = -1, fogColor = -1, fog = -1;
    void Find(const GlProgram& program);
    // With the program in use.
    void Set(const SceneView& view) const;
};

}  // namespace engine::sdl
