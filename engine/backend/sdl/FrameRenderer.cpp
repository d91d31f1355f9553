/*
 * Passes set-up, rebuild and drawing on to the scene, interface and text renderers, with the scene
 * first. A scene or interface failure stops the work; failed text only leaves textWanted_ false,
 * which later keeps a rebuild from trying it again.
 */
#include "engine/backend/sdl/FrameRenderer.h"

#include <GLES3/gl3.h>

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

bool FrameRenderer::Init(std::string_view font, int atlasPixels, std::string& why,
                         std::string* textWhy) {
    return Init([&] { return GlyphAtlas::Render(font, atlasPixels); }, why, textWhy);
}

bool FrameRenderer::Init(const std::function<GlyphAtlas()>& atlas, std::string& why,
                         std::string* textWhy) {
    GlState::Forget();
    if (!scene_.Init(why) || !ui_.Init(why)) return false;
    std::string noText;
    // atlas() runs only after both renderers are set up, so when either fails it is never called.
    textWanted_ = text_.Init(atlas(), noText);
    if (!textWanted_ && textWhy) *textWhy = noText;
    return true;
}

bool FrameRenderer::RecreateGpuResources(std::string& why) {
    // The cached values describe the lost context; kept, they would suppress calls the new one
    // needs.
    GlState::Forget();
    // Errors still flagged came from calls on names the old context took with it; the set-up
    // below checks for its own.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (!scene_.RecreateGpuResources(why) || !ui_.RecreateGpuResources(why)) return false;
    return !textWanted_ || text_.RecreateGpuResources(why);
}

void FrameRenderer::Draw(const Scene& scene, int width, int height,
                         std::span<const UIRenderer::ScreenLine> lines) {
    scene_.Draw(scene, width, height);
    ui_.Draw(scene, width, height, &text_, lines);
}

}  // namespace engine::sdl
