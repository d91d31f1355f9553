// The next mip level: each texel the rounded mean of the 2 x 2 it covers, the level's sides
// halved and rounded down as GL sizes them (an odd side's last column is left out), a side of 1
// staying 1, every channel alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Mipmap.h"

namespace {

// An image whose texels all carry `v` in every channel, one texel per value.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.insert(out.end(), 4, static_cast<uint8_t>(v));
    return out;
}

TEST(Mipmap, EachTexelIsTheMeanOfWhatItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {"2 x 2 to one", 2, 2, {0, 255, 255, 0}, {128}},
        {"4 x 2 to two", 4, 2, {10, 20, 100, 200, 30, 40, 100, 200}, {25, 150}},
        {"a row halves along", 4, 1, {0, 100, 200, 200}, {50, 200}},
        {"a column halves down", 1, 2, {0, 3}, {2}},
        {"an odd side leaves out its last column", 3, 2, {0, 0, 90, 0, 0, 90}, {0}},
        {"one texel stays", 1, 1, {77}, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Grey(c.out), engine::HalfSize(Grey(c.in), c.width, c.height));
    }
}

TEST(Mipmap, ChannelsAreAveragedApart) {
    const std::vector<uint8_t> in = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{64, 0, 64, 128}), engine::HalfSize(in, 2, 2));
}

TEST(Mipmap, TooFewTexelsGiveABlankLevel) {
    EXPECT_EQ(std::vector<uint8_t>(4, 0), engine::HalfSize(Grey({9}), 2, 2));
}

}  // namespace
