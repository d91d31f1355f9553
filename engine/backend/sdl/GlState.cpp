/*
 * Each call that switches GL state compares its request with one file-wide set of cached values;
 * only a difference is stored, counted in GpuStats and sent to GL. The cache holds only while that
 * state is switched through here, and Forget and Deleted mark values unknown when it no longer
 * does. The viewport's frame origin is kept outside the cache and added to each request.
 */
#include "engine/backend/sdl/GlState.h"

#include <array>
#include <cstddef>

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GpuStats.h"

namespace engine::sdl {

namespace {

// -1 (or 0 for enums) is unknown: the next call sets it whatever it is.
struct Values {
    std::array<int, 5> enabled{-1, -1, -1, -1, -1};
    int depthMask = -1;
    unsigned depthFunc = 0;
    std::array<unsigned, 4> blend{};
    float offsetFactor = 0, offsetUnits = 0;
    // Any pair of floats is a valid offset, so a flag marks the unknown state.
    bool offsetKnown = false;
    // Wider than GL's unsigned names, so -1 matches none of them, while 0 (unbound) can be cached
    // like any other.
    long long program = -1, vao = -1, buffer = -1, texture = -1;
    std::array<int, 4> viewport{-1, -1, -1, -1};
};
Values v_;
int g_frameX = 0, g_frameY = 0;

int CapabilityIndex(unsigned capability) {
    switch (capability) {
        case GL_DEPTH_TEST:
            return 0;
        case GL_BLEND:
            return 1;
        case GL_CULL_FACE:
            return 2;
        case GL_POLYGON_OFFSET_FILL:
            return 3;
        default:
            // Any capability not named above shares this slot, so a sixth one needs its own case
            // and a longer `enabled`.
            return 4;  // GL_SCISSOR_TEST
    }
}

// Sets `cached` to `value` and says whether that was a change.
template <class T, class U>
bool Change(T& cached, U value) {
    if (cached == static_cast<T>(value)) return false;
    cached = static_cast<T>(value);
    GpuStats::State();
    return true;
}

}  // namespace

void GlState::Forget() {
    v_ = Values{};
}

void GlState::Deleted() {
    // GL may hand out a deleted name again; if it were still cached, binding the new object would
    // be skipped.
    v_.program = v_.vao = v_.buffer = v_.texture = -1;
}

void GlState::Enable(unsigned capability, bool on) {
    if (!Change(v_.enabled[static_cast<std::size_t>(CapabilityIndex(capability))], on ? 1 : 0))
        return;
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

void GlState::DepthMask(bool write) {
    if (Change(v_.depthMask, write ? 1 : 0)) glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GlState::DepthFunc(unsigned func) {
    if (Change(v_.depthFunc, func)) glDepthFunc(func);
}

void GlState::BlendFunc(unsigned srcRgb, unsigned dstRgb, unsigned srcAlpha, unsigned dstAlpha) {
    const std::array<unsigned, 4> wanted{srcRgb, dstRgb, srcAlpha, dstAlpha};
    if (Change(v_.blend, wanted)) glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

void GlState::PolygonOffset(float factor, float units) {
    if (v_.offsetKnown && v_.offsetFactor == factor && v_.offsetUnits == units) return;
    v_.offsetKnown = true;
    v_.offsetFactor = factor;
    v_.offsetUnits = units;
    glPolygonOffset(factor, units);
    GpuStats::State();
}

void GlState::UseProgram(unsigned program) {
    if (Change(v_.program, program)) glUseProgram(program);
}

void GlState::BindVertexArray(unsigned vao) {
    if (Change(v_.vao, vao)) glBindVertexArray(vao);
}

void GlState::BindArrayBuffer(unsigned buffer) {
    if (Change(v_.buffer, buffer)) glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlState::BindTexture(unsigned texture) {
    // Tested before Change overwrites the -1.
    if (v_.texture == -1) glActiveTexture(GL_TEXTURE0);
    if (Change(v_.texture, texture)) glBindTexture(GL_TEXTURE_2D, texture);
}

void GlState::Viewport(int x, int y, int width, int height) {
    // Shifted before the comparison, so a moved origin sends a new viewport even for unchanged
    // arguments: with origin (0, 60), a request at (0, 0) is cached as (0, 60).
    x += g_frameX;
    y += g_frameY;
    if (Change(v_.viewport, std::array<int, 4>{x, y, width, height}))
        glViewport(x, y, width, height);
}

void GlState::SetFrameOrigin(int x, int y) {
    g_frameX = x;
    g_frameY = y;
}

int GlState::FrameX() {
    return g_frameX;
}

int GlState::FrameY() {
    return g_frameY;
}

}  // namespace engine::sdl
