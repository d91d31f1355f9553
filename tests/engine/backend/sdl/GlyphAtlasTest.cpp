#include "engine/backend/sdl/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string_view>

#include "engine/backend/sdl/TextRenderer.h"

namespace {

using engine::sdl::GlyphAtlas;

// The windowed run renders the atlas on another thread (no GL there), so that is where this one
// is made; it must come back whole: every mipmap level half the one before down to 1 x 1, the
// white cell solid, glyphs inside the atlas with their coverage.
TEST(GlyphAtlasTest, RenderedOnAnotherThreadItHasItsLevelsWhiteCellAndGlyphs) {
    GlyphAtlas atlas = std::async(std::launch::async, [] {
                           return GlyphAtlas::Render(engine::sdl::TextRenderer::kInterfaceFont, 48);
                       }).get();
    ASSERT_TRUE(atlas.Ok()) << atlas.Error();
    EXPECT_EQ(atlas.PixelSize(), 48);
    EXPECT_GT(atlas.LineHeight(), 40);

    const auto& levels = atlas.Levels();
    ASSERT_GT(levels.size(), 1u);
    for (size_t l = 1; l < levels.size(); ++l) {
        EXPECT_EQ(levels[l].width, std::max(1, levels[l - 1].width / 2)) << "level " << l;
        EXPECT_EQ(levels[l].height, std::max(1, levels[l - 1].height / 2)) << "level " << l;
        EXPECT_EQ(levels[l].pixels.size(), size_t(levels[l].width * levels[l].height));
    }
    EXPECT_EQ(levels.back().width, 1);
    EXPECT_EQ(levels.back().height, 1);

    const GlyphAtlas::Level& full = levels.front();
    const auto at = [&](float u, float v) {
        return full
            .pixels[size_t(int(v * float(full.height)) * full.width + int(u * float(full.width)))];
    };
    EXPECT_EQ(at(atlas.WhiteUv().x, atlas.WhiteUv().y), 255);

    const GlyphAtlas::Glyph& a = atlas.GlyphFor('A');
    ASSERT_GT(a.width, 0);
    EXPECT_GT(a.advance, 0);
    EXPECT_LE(a.u1, 1.0f);
    EXPECT_LE(a.v1, 1.0f);
    int covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            covered += at(a.u0 + (float(x) + 0.5f) / float(full.width),
                          a.v0 + (float(y) + 0.5f) / float(full.height)) > 128;
    EXPECT_GT(covered, a.width * a.height / 10) << "the glyph's cell holds its coverage";

    // Every glyph's ink lies in its own rectangle, descenders and low marks included.
    for (char c : std::string_view("jgy_,|Wq")) {
        const GlyphAtlas::Glyph& g = atlas.GlyphFor(c);
        int ink = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                ink += at(g.u0 + (float(x) + 0.5f) / float(full.width),
                          g.v0 + (float(y) + 0.5f) / float(full.height)) > 128;
        EXPECT_GT(ink, 0) << "'" << c << "' has ink in its rectangle";
        EXPECT_LE(g.u1, 1.0f) << c;
        EXPECT_LE(g.v1, 1.0f) << c;
    }

    EXPECT_EQ(&atlas.GlyphFor('\x01'), &atlas.GlyphFor('?')) << "unknown characters show as ?";
}

}  // namespace
