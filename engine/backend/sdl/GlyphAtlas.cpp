#include "engine/backend/sdl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <stb_truetype.h>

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

}  // namespace

GlyphAtlas GlyphAtlas::Render(std::string_view fontAsset, int pixelSize) {
    GlyphAtlas out;
    // Read whole through the asset reader (the APK on a phone); the rasteriser reads the font's
    // tables from these bytes as it goes.
    std::string bytes, error;
    if (AssetReader::Shared().Read(fontAsset, bytes, error) != FileRead::Ok) {
        out.error_ = "no interface font: " + error;
        return out;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo font;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font, data, offset)) {
        out.error_ = fmt::format("cannot open font {}: not a TrueType font", fontAsset);
        return out;
    }
    // The size is the em square in pixels, as type is set at 72 dpi.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(std::lround(static_cast<float>(ascent) * scale));
    out.pixelSize_ = pixelSize;
    out.lineHeight_ =
        baseline + static_cast<int>(std::lround(static_cast<float>(-descent) * scale));

    // Each glyph's image is a line high, its top the line's top, its left edge the pen (ink left
    // of the pen, as in 'j', is moved right onto it), as wide as its advance or its ink.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, left = 0;
    };
    std::array<Box, kLast - kFirst + 1> boxes{};
    int cellW = 1;
    const int cellH = std::max(1, out.lineHeight_);
    for (int c = kFirst; c <= kLast; ++c) {
        const size_t i = static_cast<size_t>(c - kFirst);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        Glyph& g = out.glyphs_[i];
        g.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
        Box& b = boxes[i];
        stbtt_GetCodepointBitmapBox(&font, c, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
        b.left = std::max(0, b.x0);
        g.width = std::max(g.advance, b.left + (b.x1 - b.x0));
        g.height = cellH;
        cellW = std::max(cellW, g.width);
    }

    // Cells are padded so the smaller mipmap levels do not blend neighbouring glyphs.
    // One more cell, white, for the interface's solid shapes.
    constexpr int kColumns = 16, kPad = 6;
    const int cells = static_cast<int>(boxes.size()) + 1;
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
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        Glyph& g = out.glyphs_[i];
        const int ox = static_cast<int>(i % kColumns) * (cellW + kPad);
        const int oy = static_cast<int>(i / kColumns) * (cellH + kPad);
        // The ink, cut where it would reach past the line's top or bottom or the cell's side.
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        if (w > 0 && h > 0) {
            std::vector<unsigned char> ink(static_cast<size_t>(w * h));
            stbtt_MakeCodepointBitmap(&font, ink.data(), w, h, w, scale, scale,
                                      static_cast<int>(kFirst) + static_cast<int>(i));
            for (int y = 0; y < h; ++y) {
                const int row = baseline + b.y0 + y;
                if (row < 0 || row >= cellH) continue;
                const int width = std::min(w, cellW - b.left);
                std::copy_n(ink.begin() + y * w, width,
                            atlas.pixels.begin() + (oy + row) * atlasW + ox + b.left);
            }
        }
        g.u0 = static_cast<float>(ox) / static_cast<float>(atlasW);
        g.v0 = static_cast<float>(oy) / static_cast<float>(atlasH);
        g.u1 = static_cast<float>(ox + g.width) / static_cast<float>(atlasW);
        g.v1 = static_cast<float>(oy + g.height) / static_cast<float>(atlasH);
    }

    out.levels_.push_back(std::move(atlas));
    while (out.levels_.back().width > 1 || out.levels_.back().height > 1)
        out.levels_.push_back(HalfSize(out.levels_.back()));
    return out;
}

}  // namespace engine::sdl
