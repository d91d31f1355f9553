/*
 * Uploads a glyph atlas as a mipmapped one-channel texture and turns strings into textured quads
 * in a UIBatch. Both Init forms and RecreateGpuResources end in UploadAtlas, and a nonzero texture
 * name is what marks the renderer ready. Append reduces a position and size to the affine form of
 * AppendPlaced, which wraps the shadow and the text in one batch element and has AppendRun lay out
 * the glyphs.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <utility>

#include <GLES3/gl3.h>
#include <glm/geometric.hpp>

#include "engine/backend/sdl/GlState.h"

namespace engine::sdl {

TextRenderer::~TextRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    GlState::Deleted();
}

bool TextRenderer::Init(std::string_view fontAsset, int atlasPixelSize, std::string& why) {
    return Init(GlyphAtlas::Render(fontAsset, atlasPixelSize), why);
}

bool TextRenderer::Init(GlyphAtlas atlas, std::string& why) {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    atlas_ = std::move(atlas);
    if (!atlas_.Ok()) {
        why = atlas_.Error();
        return false;
    }
    return UploadAtlas(why);
}

bool TextRenderer::UploadAtlas(std::string& why) {
    glGenTextures(1, &texture_);
    GlState::BindTexture(texture_);
    // Atlas rows are one byte a pixel and tightly packed; with GL's default alignment of 4, a
    // level whose width is not a multiple of 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<GlyphAtlas::Level>& levels = atlas_.Levels();
    for (size_t l = 0; l < levels.size(); ++l) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), GL_R8, levels[l].width, levels[l].height,
                     0, GL_RED, GL_UNSIGNED_BYTE, levels[l].pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        if (texture_) glDeleteTextures(1, &texture_);
        GlState::Deleted();
        // A zero name turns Ready() false, so later Append calls add nothing.
        texture_ = 0;
        why = "the text atlas could not be set up";
        return false;
    }
    return true;
}

bool TextRenderer::RecreateGpuResources(std::string& why) {
    // The old name belonged to the lost context. It is dropped without a delete, since the same
    // number may name another texture in the new one.
    texture_ = 0;
    if (!atlas_.Ok()) {
        why = "no text atlas was built";
        return false;
    }
    return UploadAtlas(why);
}

float TextRenderer::Scaled(int atlasPixels, float pixelSize) const {
    return atlas_.PixelSize() > 0 ? static_cast<float>(atlasPixels) * pixelSize / AtlasSize()
                                  : 0.0f;
}

float TextRenderer::Measure(std::string_view text, float pixelSize) const {
    int w = 0;
    // Cut at the same length as AppendRun, so the measured width matches what is drawn.
    for (char c : text.substr(0, kMaxChars))
        w += atlas_.GlyphFor(c).advance;
    return Scaled(w, pixelSize);
}

void TextRenderer::Append(UIBatch& batch, std::string_view text, float x, float y, float pixelSize,
                          Color color, bool shadow) const {
    // Screen pixels per atlas pixel: size 24 from a 96 pixel atlas gives 0.25. Without an atlas it
    // is 0, which avoids dividing by zero.
    const float k = atlas_.PixelSize() > 0 ? pixelSize / AtlasSize() : 0.0f;
    AppendPlaced(batch, text, {x, y}, {k, 0}, {0, k}, color, shadow);
}

void TextRenderer::AppendPlaced(UIBatch& batch, std::string_view text, Vector2 origin,
                                Vector2 axisU, Vector2 axisV, Color color, bool shadow) const {
    if (!Ready() || text.empty()) return;
    batch.BeginElement();
    if (shadow) {
        // About a twentieth of the glyph height, down and to the right on the screen.
        const float pixelSize = glm::length(axisV) * AtlasSize();
        // Text 28 pixels high gets an offset of 1.4; below 20 it stays at 1 and above 80 at 4. The
        // shadow is appended first so that the text covers it.
        const float offset = std::clamp(pixelSize / 20.0f, 1.0f, 4.0f);
        AppendRun(batch, text, origin + Vector2(offset), axisU, axisV, {0, 0, 0, color.a * 0.6f});
    }
    AppendRun(batch, text, origin, axisU, axisV, color);
    batch.EndElement();
}

void TextRenderer::AppendRun(UIBatch& batch, std::string_view text, Vector2 origin, Vector2 axisU,
                             Vector2 axisV, Color color) const {
    text = text.substr(0, kMaxChars);
    float pen = 0;
    for (char c : text) {
        const GlyphAtlas::Glyph& g = atlas_.GlyphFor(c);
        // Spaces and glyphs without width add no quad but still advance the pen below.
        if (g.width > 0 && c != ' ') {
            const float u0 = pen, u1 = pen + static_cast<float>(g.width);
            const float v1 = static_cast<float>(g.height);
            // Corners run a top left, b top right, c0 bottom right, d bottom left, as triangles
            // a-b-c0 and a-c0-d. Mapping each through both axes lets a line be rotated or sheared.
            const Vector2 a = origin + axisU * u0, b = origin + axisU * u1;
            const Vector2 c0 = b + axisV * v1, d = a + axisV * v1;
            batch.Add({a, {g.u0, g.v0}, color});
            batch.Add({b, {g.u1, g.v0}, color});
            batch.Add({c0, {g.u1, g.v1}, color});
            batch.Add({a, {g.u0, g.v0}, color});
            batch.Add({c0, {g.u1, g.v1}, color});
            batch.Add({d, {g.u0, g.v1}, color});
        }
        pen += static_cast<float>(g.advance);
    }
}

}  // namespace engine::sdl
