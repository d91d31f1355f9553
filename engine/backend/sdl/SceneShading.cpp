/*
 * Builds the two fragment shaders' text at compile time from one shared lighting and fog block,
 * and moves each frame's vertex data and view values to GL. A pass looks up its uniform locations
 * once after linking, then each frame sets the view on the program in use and streams its
 * instances. The caller keeps the size of each buffer's store and passes it back in on every
 * upload.
 */
#include "engine/backend/sdl/SceneShading.h"

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlState.h"
#include "engine/backend/sdl/GpuStats.h"

namespace engine::sdl {

namespace {

// Two texts joined at compile time, one terminating zero.
template <size_t A, size_t B>
constexpr std::array<char, A + B - 1> Join(const char (&a)[A], const char (&b)[B]) {
    std::array<char, A + B - 1> out{};
    // A counts the terminating zero of `a`, so this loop stops before it, while the next copies
    // the zero of `b` as the end of the whole. Joining "ab" (A = 3) and "c" (B = 2) fills 4 chars:
    // a, b, c, zero.
    for (size_t i = 0; i + 1 < A; ++i)
        out[i] = a[i];
    for (size_t i = 0; i < B; ++i)
        out[A - 1 + i] = b[i];
    return out;
}

// The inputs, the view's uniforms and the light and fog, shared by both fragment shaders.
constexpr char kShading[] = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLight;
uniform float uAmbient;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
vec4 Shade(vec3 color) {
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    vec3 lit = color * uLightColor * (uAmbient + (1.0 - uAmbient) * diffuse);
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    return vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

constexpr auto kScene = Join(kShading, R"(void main() {
    fragColor = Shade(vColor.rgb);
}
)");

// The paint's colour is already multiplied by its alpha, so only the vertex colour is scaled down:
// alpha 0 leaves it unchanged, alpha 1 replaces it.
constexpr auto kSurface = Join(kShading, R"(in highp vec2 vPattern;
uniform sampler2D uPattern;
uniform bool uPatterned;
void main() {
    vec3 color = vColor.rgb;
    if (uPatterned) {
        vec4 paint = texture(uPattern, vPattern);
        color = color * (1.0 - paint.a) + paint.rgb;
    }
    fragColor = Shade(color);
}
)");

}  // namespace

const char* const kSceneFragmentShader = kScene.data();
const char* const kSurfaceFragmentShader = kSurface.data();

void StreamUpload(unsigned vbo, const void* data, size_t bytes, size_t& storeBytes) {
    GlState::BindArrayBuffer(vbo);
    GpuStats::State();
    // The store never shrinks: after a frame of 1000 bytes, one of 600 still allocates 1000 and
    // fills the first 600.
    storeBytes = std::max(storeBytes, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storeBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

bool StreamUpload(unsigned vbo, std::span<const std::vector<float>> lists, size_t& storeBytes) {
    size_t total = 0;
    for (const std::vector<float>& list : lists)
        total += list.size() * sizeof(float);
    if (total == 0) return false;
    GlState::BindArrayBuffer(vbo);
    GpuStats::State();
    storeBytes = std::max(storeBytes, total);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(storeBytes), nullptr, GL_STREAM_DRAW);
    // Lists of 32, 0 and 16 floats start at bytes 0, 128 and 128; DrawInstances steps its
    // attribute offsets the same way, so the two must agree.
    size_t offset = 0;
    for (const std::vector<float>& list : lists) {
        const size_t bytes = list.size() * sizeof(float);
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                            static_cast<GLsizeiptr>(bytes), list.data());
        }
        offset += bytes;
    }
    return true;
}

// GL ignores a set to location -1, so a program may lack some of these uniforms.
void ViewUniforms::Find(const GlProgram& program) {
    viewProj = program.Uniform("uViewProj");
    light = program.Uniform("uLight");
    ambient = program.Uniform("uAmbient");
    lightColor = program.Uniform("uLightColor");
    camera = program.Uniform("uCamera");
    fogColor = program.Uniform("uFogColor");
    fog = program.Uniform("uFog");
}

void ViewUniforms::Set(const SceneView& view) const {
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform3f(light, view.light.x, view.light.y, view.light.z);
    glUniform1f(ambient, view.ambient);
    glUniform3f(lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(camera, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    // The shader divides by end minus start, so the two must differ; with 45 and 140, a point 92.5
    // away is half fogged.
    glUniform2f(fog, view.fogStart, view.fogEnd);
}

}  // namespace engine::sdl
