// GlState: the GL state the renderers switch (capabilities, depth and blend settings, the program,
// vertex array, array buffer and texture bound), cached so a call that would change nothing
// reaches neither GL nor the count: GpuStats' state changes are the real ones. One context at a
// time is current; Forget makes every cached value unknown, for a new context and after code
// that changes GL state behind the cache (a benchmark's own program).
//
//   GlState::Enable(GL_BLEND, true);        // a change: counted, sent
//   GlState::Enable(GL_BLEND, true);        // already so: nothing
//   GlState::UseProgram(program.id());
#pragma once

namespace engine::sdl {

class GlState {
public:
    static void Forget();
    // GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL or GL_SCISSOR_TEST.
    static void Enable(unsigned capability, bool on);
    static void DepthMask(bool write);
    static void DepthFunc(unsigned func);
    static void BlendFunc(unsigned srcRgb, unsigned dstRgb, unsigned srcAlpha, unsigned dstAlpha);
    static void PolygonOffset(float factor, float units);
    static void UseProgram(unsigned program);
    static void BindVertexArray(unsigned vao);
    static void BindArrayBuffer(unsigned buffer);
    // On texture unit 0, the only one the renderers use.
    static void BindTexture(unsigned texture);
    // In the game's frame area (the letterboxed part of the drawable): (0, 0) is its corner.
    static void Viewport(int x, int y, int width, int height);
    // Where in the drawable the game draws (the window's letterbox); kept across Forget.
    static void SetFrameOrigin(int x, int y);
    static int FrameX();
    static int FrameY();
    // A deleted name reads as unbound in GL; the cache must not keep it.
    static void Deleted();
};

}  // namespace engine::sdl
