#include "engine/backend/sdl/FrameRenderer.h"

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

bool FrameRenderer::Init(const std::filesystem::path& font, int atlasPixels, std::string& why,
                         std::string* textWhy) {
    GlState::Forget();
    if (!scene_.Init(why) || !ui_.Init(why)) return false;
    std::string noText;
    textWanted_ = text_.Init(font, atlasPixels, noText);
    if (!textWanted_ && textWhy) *textWhy = noText;
    return true;
}

bool FrameRenderer::RecreateGpuResources(std::string& why) {
    GlState::Forget();
    if (!scene_.RecreateGpuResources(why) || !ui_.RecreateGpuResources(why)) return false;
    return !textWanted_ || text_.RecreateGpuResources(why);
}

void FrameRenderer::Draw(const Scene& scene, int width, int height,
                         std::span<const UIRenderer::ScreenLine> lines) {
    scene_.Draw(scene, width, height);
    ui_.Draw(scene, width, height, &text_, lines);
}

}  // namespace engine::sdl
