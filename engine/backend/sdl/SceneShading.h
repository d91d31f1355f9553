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

// Inputs vNormal, vWorld, vColor, vLocal. An opaque instance's colour alpha is a surface code
// (ScenePattern), so every opaque surface shares one program: 1 plain, 2 road (asphalt grain,
// centre dashes, edge lines and kerb stripes in the piece's own metres, vLocal, so they pass by
// with the track), 3 plus a strength a blob shadow (vLocal the unit disc). Below 1 the alpha is
// a blended effect's own. Far surfaces fade into the fog colour, the sky's.
inline constexpr const char* kSceneFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vLocal;
uniform vec3 uLight;
uniform float uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
float Band(float x, float from, float to) {
    float w = fwidth(x);
    return smoothstep(from - w, from + w, x) * (1.0 - smoothstep(to - w, to + w, x));
}
vec3 Road(vec3 base) {
    // Kept to small numbers: medium precision may be half floats, and some drivers' sin()
    // loses its way far from zero.
    vec2 cell = mod(floor(vWorld.xz * 6.0), 64.0);
    float grain = fract(sin(cell.x * 1.7 + cell.y * 7.3) * 437.58);
    vec3 c = base * (0.975 + 0.05 * grain);
    float x = abs(vLocal.x);
    float dash = Band(x, 0.0, 0.13) * Band(mod(vLocal.z, 10.0), 3.0, 7.0);
    float edge = Band(x, 5.1, 5.35);
    vec3 paint = vec3(0.93, 0.93, 0.88);
    c = mix(c, paint, max(dash, edge));
    float kerb = Band(x, 5.55, 6.1);
    vec3 stripe = mod(floor(vLocal.z / 1.5), 2.0) < 1.0 ? vec3(0.85, 0.2, 0.16) : paint;
    return mix(c, stripe, kerb * step(0.5, vNormal.y));
}
void main() {
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    if (vColor.a > 2.5) {
        float r = length(vLocal.xy) * 2.0;
        float shade = (vColor.a - 3.0) * (1.0 - smoothstep(0.45, 1.0, r));
        fragColor = vec4(0.0, 0.0, 0.0, shade * (1.0 - fog));
        return;
    }
    vec3 base = vColor.a > 1.5 && vNormal.y > 0.5 ? Road(vColor.rgb) : vColor.rgb;
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    vec3 lit = base * (uAmbient + (1.0 - uAmbient) * diffuse);
    fragColor = vec4(mix(lit, uFogColor, fog), min(vColor.a, 1.0));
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
