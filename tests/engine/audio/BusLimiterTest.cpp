// The master bus's limiter: a mix under the ceiling comes back to its level untouched; an
// overlap past full scale is held under the ceiling, not clipped, and the gain comes back
// once it has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/BusLimiter.h"

namespace {

// Stereo frames of a 500 Hz sine whose level (of full scale, before the bus's headroom) is
// `level(frame)`, as SDL's mixer hands them over: at the headroom gain, summed into 16 bits.
std::vector<int16_t> Mixed(int frames, double (*level)(int)) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double v = level(i) * engine::BusLimiter::kHeadroom *
                         std::sin(2 * 3.14159265358979 * 500.0 * i / 48000.0) * 32767.0;
        out[2 * i] = out[2 * i + 1] =
            static_cast<int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
    }
    return out;
}

int PeakOf(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

}  // namespace

TEST(BusLimiter, RestoresAQuietMixAndHoldsALoudOneUnderTheCeiling) {
    const int ceiling = static_cast<int>(engine::BusLimiter::kCeiling * 32767.0f) + 1;
    // Half a second at -6 dB, a tenth at +4 dB (an overlap past full scale), then -6 dB again.
    auto level = [](int i) { return i >= 24000 && i < 28800 ? 1.6 : 0.5; };
    std::vector<int16_t> s = Mixed(72000, level);
    engine::BusLimiter limiter(48000, 2);
    limiter.Process(s.data(), 48000);  // the quiet half second
    EXPECT_EQ(0, limiter.LimitedFrames());
    EXPECT_NEAR(0.5 * 32767, PeakOf(s, 0, 48000), 40) << "back at its own level";
    limiter.Process(s.data() + 48000, static_cast<int>(s.size()) - 48000);

    EXPECT_LE(PeakOf(s, 48000, 57600), ceiling) << "held under the ceiling";
    EXPECT_GT(PeakOf(s, 48000, 57600), ceiling * 0.95) << "and no further";
    const int after = PeakOf(s, 2 * 64800, s.size());
    EXPECT_NEAR(0.5 * 32767, after, 200) << "the gain has come back within 0.15 s";
    EXPECT_GT(limiter.LimitedFrames(), 4800);
    // The loud tenth of a second, and the recovery: about six release times to within 0.1 %.
    EXPECT_LT(limiter.LimitedFrames(), 4800 + 48000 * 6 / 10);
    EXPECT_EQ(72000, limiter.Frames());
}
