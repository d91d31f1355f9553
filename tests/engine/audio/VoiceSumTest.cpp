#include "engine/audio/VoiceSum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::VoiceSum;

std::vector<int16_t> Mixed(VoiceSum& sum, int count) {
    std::vector<int16_t> out(static_cast<size_t>(count), int16_t{-1});  // overwritten
    sum.Mix(out.data(), count);
    return out;
}

// A sound shorter than the buffer ends inside it, a looped one wraps inside it (more than once
// when it is shorter than half the buffer), and the next buffer goes on where the last stopped.
TEST(VoiceSumTest, SoundsEndAndLoopInsideABufferAndGoOnInTheNext) {
    const std::vector<int16_t> once{100, 200, 300};
    const std::vector<int16_t> looped{1, 2};
    VoiceSum sum(4);
    sum.Start(0, once.data(), once.size(), false);
    sum.Start(2, looped.data(), looped.size(), true);
    EXPECT_EQ(Mixed(sum, 5), (std::vector<int16_t>{101, 202, 301, 2, 1}));
    EXPECT_FALSE(sum.Sounding(0)) << "the one-shot ended in the buffer";
    EXPECT_TRUE(sum.Sounding(2));
    EXPECT_EQ(Mixed(sum, 3), (std::vector<int16_t>{2, 1, 2})) << "the loop goes on from its place";
    sum.Halt(2);
    EXPECT_EQ(Mixed(sum, 2), (std::vector<int16_t>{0, 0})) << "silence, not the last buffer";
}

// Each sound is scaled by its volume (truncated toward zero) before it is added, and the sum is
// held to the 16-bit range rather than wrapping.
TEST(VoiceSumTest, VolumesScaleEachSoundAndTheSumSaturates) {
    struct Case {
        int16_t a, b;
        int volumeA, volumeB;
        int16_t expected;
    };
    const Case cases[] = {
        {1000, 0, 64, 128, 500},          // half
        {-1001, 0, 64, 128, -500},        // toward zero, not down
        {1000, 1000, 0, 128, 1000},       // muted
        {1000, 1000, 300, -5, 1000},      // volumes held to 0..128
        {30000, 30000, 128, 128, 32767},  // saturates up
        {-30000, -30000, 128, 128, -32768},
    };
    for (const Case& c : cases) {
        VoiceSum sum(2);
        sum.SetVolume(0, c.volumeA);
        sum.SetVolume(1, c.volumeB);
        sum.Start(0, &c.a, 1, false);
        sum.Start(1, &c.b, 1, false);
        EXPECT_EQ(Mixed(sum, 1)[0], c.expected)
            << c.a << " at " << c.volumeA << " + " << c.b << " at " << c.volumeB;
    }
}

// A paused sound keeps its place and still counts as sounding; a restart begins at the first
// sample; a volume outlasts the sound it was set for; slots out of range are ignored.
TEST(VoiceSumTest, PauseKeepsThePlaceAndRestartBeginsAgain) {
    const std::vector<int16_t> ramp{10, 20, 30, 40};
    VoiceSum sum(1);
    sum.SetVolume(0, 64);
    sum.Start(0, ramp.data(), ramp.size(), false);
    EXPECT_EQ(Mixed(sum, 1)[0], 5);
    sum.SetPaused(0, true);
    EXPECT_EQ(Mixed(sum, 2), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(sum.Sounding(0));
    sum.SetPaused(0, false);
    EXPECT_EQ(Mixed(sum, 1)[0], 10) << "on from the second sample, at the volume set before";
    sum.Start(0, ramp.data(), ramp.size(), false);
    EXPECT_EQ(Mixed(sum, 1)[0], 5) << "a restart begins at the first sample";

    sum.Start(0, nullptr, 0, true);
    EXPECT_FALSE(sum.Sounding(0)) << "an empty sound starts nothing";
    sum.Start(1, ramp.data(), ramp.size(), false);
    sum.SetVolume(-1, 0);
    EXPECT_FALSE(sum.Sounding(1));
    EXPECT_FALSE(sum.Sounding(-1));
}

}  // namespace
