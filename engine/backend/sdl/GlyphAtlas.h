// GlyphAtlas: the printable ASCII glyphs of one font rendered once, large, into a one-channel
// atlas with its mipmap levels (padded cells, and a white cell for the interface's solid shapes),
// and each glyph's rectangle and advance. No GL: it can be built on any thread (the windowed run
// renders it while the window opens) and handed to a TextRenderer, which uploads it.
//
//   GlyphAtlas atlas = GlyphAtlas::Render(TextRenderer::kInterfaceFont, 96);
//   if (!atlas.Ok()) Log::Warning(atlas.Error());
//   text.Init(std::move(atlas), why);
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine::sdl {

class GlyphAtlas {
public:
    static constexpr char kFirst = ' ', kLast = '~';
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle
        int width = 0, height = 0, advance = 0;
    };
    struct Level {
        int width = 0, height = 0;
        std::vector<unsigned char> pixels;
    };

    // The font read through the shared asset reader (`fontAsset` relative to the asset root),
    // rendered at `pixelSize`. A font that cannot be read or opened gives an atlas that is not
    // Ok(), its Error() naming the file.
    static GlyphAtlas Render(std::string_view fontAsset, int pixelSize);

    bool Ok() const { return !levels_.empty(); }
    const std::string& Error() const { return error_; }
    // Other characters show as '?'.
    const Glyph& GlyphFor(char c) const {
        if (c < kFirst || c > kLast) c = '?';
        return glyphs_[static_cast<size_t>(c - kFirst)];
    }
    int PixelSize() const { return pixelSize_; }
    int LineHeight() const { return lineHeight_; }
    Vector2 WhiteUv() const { return whiteUv_; }
    // Level 0 is the atlas as rendered, each next one half its size down to 1 x 1.
    const std::vector<Level>& Levels() const { return levels_; }

private:
    std::array<Glyph, kLast - kFirst + 1> glyphs_{};
    std::vector<Level> levels_;
    int pixelSize_ = 0, lineHeight_ = 0;
    Vector2 whiteUv_{0.5f};
    std::string error_;
};

}  // namespace engine::sdl
