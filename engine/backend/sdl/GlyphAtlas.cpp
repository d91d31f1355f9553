#include "engine/backend/sdl/GlyphAtlas.h"

#include <algorithm>
#include <memory>

#include <SDL_rwops.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/platform/AssetReader.h"

namespace engine::sdl {

namespace {

// Text is mostly drawn smaller than the atlas, so it is mipmapped; the levels are averaged here
// rather than by glGenerateMipmap, which a software driver runs as draws with shaders of their
// own to compile (a large part of a first launch).
GlyphAtlas::Level HalfSize(const GlyphAtlas::Level& level) {
    const int w = level.width, h = level.height;
    GlyphAtlas::Level next{std::max(1, w / 2), std::max(1, h / 2), {}};
    next.pixels.assign(static_cast<size_t>(next.width * next.height), 0);
    const auto at = [&](int x, int y) {
        return level.pixels[static_cast<size_t>(std::min(y, h - 1) * w + std::min(x, w - 1))];
    };
    for (int y = 0; y < next.height; ++y) {
        for (int x = 0; x < next.width; ++x) {
            const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                            at(2 * x + 1, 2 * y + 1);
            next.pixels[static_cast<size_t>(y * next.width + x)] =
                static_cast<unsigned char>((sum + 2) / 4);
        }
    }
    return next;
}

// SDL_ttf started for as long as one atlas is rendered.
struct TtfSession {
    bool started = TTF_Init() == 0;
    ~TtfSession() {
        if (started) TTF_Quit();
    }
};

}  // namespace

GlyphAtlas GlyphAtlas::Render(std::string_view fontAsset, int pixelSize) {
    GlyphAtlas out;
    // Read whole through the asset reader (the APK on a phone); the bytes outlive the font,
    // which SDL_ttf reads from them as it renders.
    std::string bytes, error;
    if (AssetReader::Shared().Read(fontAsset, bytes, error) != FileRead::Ok) {
        out.error_ = "no interface font: " + error;
        return out;
    }
    const TtfSession ttf;
    if (!ttf.started) {
        out.error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return out;
    }
    const std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                       pixelSize),
        TTF_CloseFont);
    if (!font) {
        out.error_ = fmt::format("cannot open font {}: {}", fontAsset, TTF_GetError());
        return out;
    }
    out.pixelSize_ = pixelSize;
    out.lineHeight_ = TTF_FontHeight(font.get());

    // Render every glyph first to size the atlas's cells.
    std::array<SDL_Surface*, kLast - kFirst + 1> surfaces{};
    int cellW = 1, cellH = out.lineHeight_;
    for (int c = kFirst; c <= kLast; ++c) {
        const size_t i = static_cast<size_t>(c - kFirst);
        int minx, maxx, miny, maxy, advance = 0;
        TTF_GlyphMetrics(font.get(), static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &advance);
        out.glyphs_[i].advance = advance;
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
    Level atlas{atlasW, atlasH, std::vector<unsigned char>(static_cast<size_t>(atlasW * atlasH))};
    {
        const int ox = (cells - 1) % kColumns * (cellW + kPad);
        const int oy = (cells - 1) / kColumns * (cellH + kPad);
        for (int y = 0; y < cellH; ++y)
            std::fill_n(atlas.pixels.begin() + (oy + y) * atlasW + ox, cellW,
                        static_cast<unsigned char>(255));
        out.whiteUv_ = {(static_cast<float>(ox) + cellW * 0.5f) / static_cast<float>(atlasW),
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
                atlas.pixels[static_cast<size_t>((oy + y) * atlasW + ox + x)] =
                    static_cast<unsigned char>(row[x] >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        Glyph& g = out.glyphs_[i];
        g.width = argb->w;
        g.height = argb->h;
        g.u0 = static_cast<float>(ox) / static_cast<float>(atlasW);
        g.v0 = static_cast<float>(oy) / static_cast<float>(atlasH);
        g.u1 = static_cast<float>(ox + argb->w) / static_cast<float>(atlasW);
        g.v1 = static_cast<float>(oy + argb->h) / static_cast<float>(atlasH);
        SDL_FreeSurface(argb);
    }

    out.levels_.push_back(std::move(atlas));
    while (out.levels_.back().width > 1 || out.levels_.back().height > 1)
        out.levels_.push_back(HalfSize(out.levels_.back()));
    return out;
}

}  // namespace engine::sdl
