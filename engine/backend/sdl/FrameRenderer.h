// FrameRenderer: everything that draws a frame of a scene, with the GPU resources they own: the
// scene renderer (meshes, trails, particles), the interface renderer and the text atlas. The
// window's loop, the context-loss test and the benchmarks draw through it, so a lost context is
// rebuilt the same way everywhere.
//
//   FrameRenderer frame;
//   if (!frame.Init(TextRenderer::kInterfaceFont, 96, why)) ...;   // with the context current
//   frame.Init([&] { return rendering.get(); }, why);   // an atlas rendered on another thread
//   frame.Draw(scene, Screen::Width(), Screen::Height(), overlayLines);
//   if (window.TakeContextReset()) frame.RecreateGpuResources(why);   // on the new context
//
// Without a font the interface draws its shapes but no text (`TextReady()` is false; Init still
// succeeds and says why in `textWhy`).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/UIRenderer.h"

namespace engine {
class Scene;
}

namespace engine::sdl {

class FrameRenderer {
public:
    // False (and `why`) when the scene or the interface cannot be drawn.
    bool Init(std::string_view font, int atlasPixels, std::string& why,
              std::string* textWhy = nullptr);
    // The same with the glyph atlas from `atlas`, called once the programs are built (so an
    // atlas rendered on another thread has had that long).
    bool Init(const std::function<GlyphAtlas()>& atlas, std::string& why,
              std::string* textWhy = nullptr);
    // Every program, buffer and texture built again on the current context, after the one they
    // were made on was lost. Their old names are dropped, not deleted.
    bool RecreateGpuResources(std::string& why);
    void Draw(const Scene& scene, int width, int height,
              std::span<const UIRenderer::ScreenLine> lines = {});

    bool TextReady() const { return text_.Ready(); }
    const SceneRenderer& scene() const { return scene_; }
    SceneRenderer& scene() { return scene_; }
    const UIRenderer& ui() const { return ui_; }
    UIRenderer& ui() { return ui_; }
    const TextRenderer& text() const { return text_; }

private:
    SceneRenderer scene_;
    UIRenderer ui_;
    TextRenderer text_;
    bool textWanted_ = false;
};

}  // namespace engine::sdl
