// A pattern's texels: each stripe paints the texels it covers across and, when dashed, along,
// with partial cover where an edge falls inside a texel; stripes wrap across the pattern's
// sides; the paint is premultiplied; bare surface is untouched without grain.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/SurfacePattern.h"

namespace {

// A 10 m by 10 m pattern in 1 m texels: texel i spans x from i - 5 to i - 4, row j z from j.
struct Texel {
    // Column and row in the texture, counted from 0.
    int i, j;
    int alpha;  // 0..255
};

// Texture and pattern are both 10 across and 10 along, so one texel is one metre and cover can be
// read straight from the stripe's numbers. Grain is off by default to keep the results exact.
std::vector<uint8_t> Paint(std::vector<engine::PatternStripe> stripes, float grain = 0.0f) {
    engine::SurfacePattern p{"Test"};
    p.size = {10, 10};
    p.grain = grain;
    p.stripes = std::move(stripes);
    return p.Rasterise(10, 10);
}

// Rows follow one another with 4 bytes per texel, alpha last: texel 5, 9 has its alpha at (9 * 10
// + 5) * 4 + 3 = 383.
int Alpha(const std::vector<uint8_t>& t, int i, int j) {
    return t[(static_cast<size_t>(j) * 10 + static_cast<size_t>(i)) * 4 + 3];
}

TEST(SurfacePattern, StripesCoverTheirTexels) {
    const engine::Color white{1, 1, 1, 1};
    struct Case {
        const char* what;
        engine::PatternStripe stripe;
        std::vector<Texel> expect;
    };
    // Centre 0.5 and width 1 cover x from 0 to 1, which is texel 5; width 0.25 covers a quarter of
    // it, 0.25 * 255 = 64 rounded. Phase 2.5 with a 5 m dash paints z from 2.5 to 7.5, so rows 2
    // and 7 are half covered. Centre 5 reaches from 4.5 to 5.5, and the part beyond 5 re-enters in
    // texel 0.
    const Case cases[] = {
        {"a solid stripe over whole texels, every row",
         {.centre = 0.5f, .width = 1, .color = white},
         {{5, 0, 255}, {5, 9, 255}, {4, 3, 0}, {6, 3, 0}}},
        {"a narrow stripe shows as part cover",
         {.centre = 0.5f, .width = 0.25f, .color = white},
         {{5, 2, 64}, {4, 2, 0}}},
        {"an edge inside a texel: half of each",
         {.centre = 0, .width = 1, .color = white},
         {{4, 1, 128}, {5, 1, 128}, {3, 1, 0}}},
        {"dashes along: 2 m painted, 3 m bare, from z = 1",
         {.centre = 0.5f, .width = 1, .dash = 2, .gap = 3, .phase = 1, .color = white},
         {{5, 0, 0}, {5, 1, 255}, {5, 2, 255}, {5, 3, 0}, {5, 5, 0}, {5, 6, 255}, {5, 8, 0}}},
        {"a dash starting mid-texel",
         {.centre = 0.5f, .width = 1, .dash = 5, .gap = 5, .phase = 2.5f, .color = white},
         {{5, 2, 128}, {5, 3, 255}, {5, 7, 128}, {5, 8, 0}}},
        {"a stripe over the pattern's side comes in on the other",
         {.centre = 5, .width = 1, .color = white},
         {{9, 4, 128}, {0, 4, 128}, {8, 4, 0}}},
        {"the paint's own alpha is its cover",
         {.centre = 0.5f, .width = 1, .color = {1, 1, 1, 0.5f}},
         {{5, 4, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> t = Paint({c.stripe});
        for (const Texel& e : c.expect) {
            SCOPED_TRACE(testing::Message() << "texel " << e.i << ", " << e.j);
            // One step of slack, since half cover is 127.5 and may round either way.
            EXPECT_NEAR(e.alpha, Alpha(t, e.i, e.j), 1);
        }
    }
}

TEST(SurfacePattern, PaintIsPremultipliedAndLaterStripesGoOnTop) {
    const std::vector<uint8_t> t =
        Paint({{.centre = 0.5f, .width = 1, .color = {1, 0, 0, 1}},
               {.centre = 0.5f, .width = 1, .dash = 5, .gap = 5, .color = {0, 0, 1, 0.5f}}});
    // Reads channel k of column 5, the only column these stripes paint.
    const auto at = [&](int j, int k) { return t[(static_cast<size_t>(j) * 10 + 5) * 4 + k]; };
    // Rows 0-4: half blue over red; rows 5-9: red alone.
    EXPECT_EQ(128, at(0, 0));
    // Red keeps 255 * (1 - 0.5) = 128 under the blue, which adds 0.5 * 255 = 128 of its own. Alpha
    // is 0.5 + 1 * 0.5 = 1, so the road below stays fully hidden.
    EXPECT_EQ(0, at(0, 1));
    EXPECT_EQ(128, at(0, 2));
    EXPECT_EQ(255, at(0, 3));
    EXPECT_EQ(255, at(7, 0));
    EXPECT_EQ(0, at(7, 2));
}

TEST(SurfacePattern, GrainStraysBothWaysWithinItsAmount) {
    const std::vector<uint8_t> bare = Paint({});
    for (uint8_t v : bare)
        ASSERT_EQ(0, v) << "no grain, no stripes: the surface shows as it is";
    const std::vector<uint8_t> t = Paint({}, 0.1f);
    int darker = 0, lighter = 0;
    for (size_t k = 0; k < t.size(); k += 4) {
        // 0.1 * 255 = 25.5, which rounds up to 26.
        EXPECT_LE(t[k + 3], 26) << "at most a tenth of cover";
        EXPECT_LE(t[k], t[k + 3]) << "premultiplied";
        // Cover with no red in it is black paint and darkens the surface; cover with some red
        // lightens it. Texels without cover count for neither.
        if (t[k + 3] > 0) (t[k] == 0 ? darker : lighter) += 1;
    }
    // The bounds are loose, 10 out of 100 texels, so they show that both kinds occur without
    // fixing the exact noise.
    EXPECT_GT(darker, 10);
    EXPECT_GT(lighter, 10);
}

TEST(SurfacePattern, NoTexelsForAnEmptyTexture) {
    engine::SurfacePattern p{"Empty"};
    EXPECT_TRUE(p.Rasterise(0, 8).empty());
    // The texture has texels here but the pattern has no width to map them to. The result keeps
    // its full 4 * 4 * 4 = 64 bytes, all blank, unlike the empty result above.
    p.size = {0, 10};
    EXPECT_EQ(std::vector<uint8_t>(4 * 4 * 4, 0), p.Rasterise(4, 4))
        << "a zero size paints nothing";
}

}  // namespace
