#include "engine/backend/sdl/TextRenderer.h"

#include <algorithm>
#include <memory>

#include <GLES3/gl3.h>
#include <SDL_rwops.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/backend/sdl/GlState.h"
#include "engine/platform/AssetReader.h"

namespace engine::sdl {

TextRenderer::~TextRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    GlState::Deleted();
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::Init(std::string_view fontAsset, int atlasPixelSize, std::string& why) {
    // Read whole through the asset reader (the APK on a phone); the bytes outlive the font,
    // which SDL_ttf reads from them as it renders.
    std::string bytes, error;
    if (AssetReader::Shared().Read(fontAsset, bytes, error) != FileRead::Ok) {
        why = "no interface font: " + error;
        return false;
    }
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    const std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                       atlasPixelSize),
        TTF_CloseFont);
    if (!font) {
        why = fmt::format("cannot open font {}: {}", fontAsset, TTF_GetError());
        return false;
    }
    atlasSize_ = atlasPixelSize;
    lineHeight_ = TTF_FontHeight(font.get());

    // Render every glyph first to size the atlas's cells.
    std::array<SDL_Surface*, kLast - kFirst + 1> surfaces{};
    int cellW = 1, cellH = lineHeight_;
    for (int c = kFirst; c <= kLast; ++c) {
        const size_t i = static_cast<size_t>(c - kFirst);
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics(font.get(), static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance);
        glyphs_[i].advance = advance;
        surfaces[i] =
            TTF_RenderGlyph_Blended(font.get(), static_cast<Uint16>(c), {255, 255, 255, 255});
        if (surfaces[i]) {
            cellW = std::max(cellW, surfaces[i]->w);
            cellH = std::max(cellH, surfaces[i]->h);
        }
    }

    // Cells are padded so the smaller mipmap levels do not blend neighbouring glyphs.
    // One more cell, white, for the interface's solid shapes.
    constexpr int kColumns = 16, kPad = 6;
    const int cells = static_cast<int>(surfaces.size()) + 1;
    const int rows = (cells + kColumns - 1) / kColumns;
    const int atlasW = kColumns * (cellW + kPad), atlasH = rows * (cellH + kPad);
    std::vector<unsigned char>& atlas = atlas_;
    atlas.assign(static_cast<size_t>(atlasW * atlasH), 0);
    atlasWidth_ = atlasW;
    atlasHeight_ = atlasH;
    {
        const int ox = (cells - 1) % kColumns * (cellW + kPad);
        const int oy = (cells - 1) / kColumns * (cellH + kPad);
        for (int y = 0; y < cellH; ++y)
            std::fill_n(atlas.begin() + (oy + y) * atlasW + ox, cellW,
                        static_cast<unsigned char>(255));
        whiteUv_ = {(static_cast<float>(ox) + cellW * 0.5f) / static_cast<float>(atlasW),
                    (static_cast<float>(oy) + cellH * 0.5f) / static_cast<float>(atlasH)};
    }
    for (size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* s = surfaces[i];
        if (!s) continue;
        const int ox = static_cast<int>(i % kColumns) * (cellW + kPad);
        const int oy = static_cast<int>(i / kColumns) * (cellH + kPad);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                atlas[static_cast<size_t>((oy + y) * atlasW + ox + x)] =
                    static_cast<unsigned char>(row[x] >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        Glyph& g = glyphs_[i];
        g.width = argb->w;
        g.height = argb->h;
        g.u0 = static_cast<float>(ox) / static_cast<float>(atlasW);
        g.v0 = static_cast<float>(oy) / static_cast<float>(atlasH);
        g.u1 = static_cast<float>(ox + argb->w) / static_cast<float>(atlasW);
        g.v1 = static_cast<float>(oy + argb->h) / static_cast<float>(atlasH);
        SDL_FreeSurface(argb);
    }

    return UploadAtlas(why);
}

bool TextRenderer::UploadAtlas(std::string& why) {
    glGenTextures(1, &texture_);
    GlState::BindTexture(texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Text is mostly drawn smaller than the atlas, so it is mipmapped; the levels are averaged
    // here rather than by glGenerateMipmap, which a software driver runs as draws with shaders
    // of their own to compile (a large part of a first launch).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.data());
    {
        std::vector<unsigned char> level = atlas_, next;
        int w = atlasWidth_, h = atlasHeight_;
        for (int l = 1; w > 1 || h > 1; ++l) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            next.assign(static_cast<size_t>(nw * nh), 0);
            for (int y = 0; y < nh; ++y) {
                for (int x = 0; x < nw; ++x) {
                    const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                    const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                    const int sum = level[static_cast<size_t>(y0 * w + x0)] +
                                    level[static_cast<size_t>(y0 * w + x1)] +
                                    level[static_cast<size_t>(y1 * w + x0)] +
                                    level[static_cast<size_t>(y1 * w + x1)];
                    next[static_cast<size_t>(y * nw + x)] =
                        static_cast<unsigned char>((sum + 2) / 4);
                }
            }
            glTexImage2D(GL_TEXTURE_2D, l, GL_R8, nw, nh, 0, GL_RED, GL_UNSIGNED_BYTE, next.data());
            level.swap(next);
            w = nw;
            h = nh;
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
        if (texture_) glDeleteTextures(1, &texture_);
        GlState::Deleted();
        texture_ = 0;
        why = "the text atlas could not be set up";
        return false;
    }
    return true;
}

bool TextRenderer::RecreateGpuResources(std::string& why) {
    texture_ = 0;
    if (atlas_.empty()) {
        why = "no text atlas was built";
        return false;
    }
    return UploadAtlas(why);
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(char c) const {
    if (c < kFirst || c > kLast) c = '?';
    return glyphs_[static_cast<size_t>(c - kFirst)];
}

float TextRenderer::Scaled(int atlasPixels, float pixelSize) const {
    return atlasSize_ > 0 ? static_cast<float>(atlasPixels) * pixelSize / AtlasSize() : 0.0f;
}

float TextRenderer::Measure(std::string_view text, float pixelSize) const {
    int w = 0;
    for (char c : text.substr(0, kMaxChars))
        w += GlyphFor(c).advance;
    return Scaled(w, pixelSize);
}

void TextRenderer::Append(UIBatch& batch, std::string_view text, float x, float y, float pixelSize,
                          Color color, bool shadow) const {
    const float k = atlasSize_ > 0 ? pixelSize / AtlasSize() : 0.0f;
    AppendPlaced(batch, text, {x, y}, {k, 0}, {0, k}, color, shadow);
}

void TextRenderer::AppendPlaced(UIBatch& batch, std::string_view text, Vector2 origin,
                                Vector2 axisU, Vector2 axisV, Color color, bool shadow) const {
    if (!Ready() || text.empty()) return;
    batch.BeginElement(UIInk::Glyphs);
    if (shadow) {
        // About a twentieth of the glyph height, down and to the right on the screen.
        const float pixelSize = glm::length(axisV) * AtlasSize();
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
        const Glyph& g = GlyphFor(c);
        if (g.width > 0 && c != ' ') {
            const float u0 = pen, u1 = pen + static_cast<float>(g.width);
            const float v1 = static_cast<float>(g.height);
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
