// The sound checks' figures on signals whose answers are known: the loudness of sines (the
// reference a meter is calibrated by) with and without silence to gate out, hard clips, DC,
// a tone above 16 kHz, and finding a clip inside a louder mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/measure/FindClip.h"
#include "tools/measure/SoundFigures.h"

namespace {

constexpr int kRate = 48000;

// Mono; `parts` are (hz, dBFS amplitude) summed; `silence` seconds of nothing follow.
std::vector<int16_t> Tones(double seconds, std::vector<std::pair<double, double>> parts,
                           double dc = 0.0, double silence = 0.0) {
    std::vector<int16_t> out(static_cast<size_t>((seconds + silence) * kRate), 0);
    for (size_t i = 0; i < static_cast<size_t>(seconds * kRate); ++i) {
        double v = dc;
        for (auto [hz, db] : parts)
            v += std::pow(10.0, db / 20.0) * std::sin(2.0 * measure::kPi * hz * i / kRate);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

}  // namespace

TEST(SoundFigures, ReadKnownSignals) {
    struct Case {
        const char* what;
        std::vector<int16_t> samples;
        double lufs, peakDb, dc, imageDb;
        int64_t clipped;
    };
    // 999: not asked of this case.
    const Case cases[] = {
        // A 1 kHz sine in one channel reads 3.01 dB under its peak level.
        {"-1 dB 1 kHz", Tones(3, {{1000, -1}}), -4.01, -1.0, 0.0, -200, 0},
        {"-20 dB 1 kHz", Tones(3, {{1000, -20}}), -23.01, -20.0, 0.0, -200, 0},
        // Silence after the tone is gated out; only the three blocks that straddle its end (at
        // 3/4, 1/2 and 1/4 of its power) pull the mean down, by 0.22 dB. Ungated it would be 3.
        {"-20 dB then silence", Tones(3, {{1000, -20}}, 0.0, 3.0), -23.23, -20.0, 0.0, -200, 0},
        // Driven 6 dB past full scale: 30 of each cycle's 48 samples sit at the rails.
        {"clipped sine", Tones(1, {{1000, 6}}), 999, 0.0, 0.0, 999, 30000},
        {"DC offset", Tones(2, {{1000, -20}}, 0.05), 999, 999, 0.05, 999, 0},
        // A tone at 19 kHz 50 dB under the main one is an image in 16-24 kHz.
        {"image at 19 kHz", Tones(2, {{440, -6}, {19000, -56}}), 999, 999, 0.0, -50.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const measure::SoundFigures f = measure::Measure(c.samples, 1, kRate);
        if (c.lufs < 900) {
            EXPECT_NEAR(c.lufs, f.integratedLufs, 0.1);
        }
        if (c.peakDb < 900) {
            EXPECT_NEAR(c.peakDb, f.peakDb, 0.05);
        }
        EXPECT_NEAR(c.dc, f.dc, 0.0005);
        if (c.imageDb < -150) {
            EXPECT_LT(f.imageDb, -80.0) << "nothing but rounding above 16 kHz";
        } else if (c.imageDb < 900) {
            EXPECT_NEAR(c.imageDb, f.imageDb, 1.5);
        }
        if (c.clipped > 0) {
            EXPECT_NEAR(c.clipped, f.clipped, c.clipped / 10);
        } else {
            EXPECT_EQ(0, f.clipped);
        }
    }
}

TEST(SoundFigures, StereoSumsItsChannelsAndShortClipsReadTheirLoudestBlock) {
    const std::vector<int16_t> mono = Tones(2, {{1000, -20}});
    std::vector<int16_t> stereo(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i)
        stereo[2 * i] = stereo[2 * i + 1] = mono[i];
    EXPECT_NEAR(-20.0, measure::IntegratedLoudness(stereo, 2, kRate), 0.1);
    // 100 ms of tone in a 400 ms block: a quarter of the power, 6 dB down.
    EXPECT_NEAR(-29.03, measure::MomentaryMax(Tones(0.1, {{1000, -20}}), 1, kRate), 0.2);
    EXPECT_EQ(measure::kSilence,
              measure::IntegratedLoudness(std::vector<int16_t>(kRate), 1, kRate));
}

TEST(FindClip, FindsAClipUnderALouderSoundAndNotAnother) {
    // A chime-like clip (two decaying partials) placed at 1.25 s in a loud chord.
    auto chime = [](double hz) {
        std::vector<double> c(kRate / 2);
        for (size_t i = 0; i < c.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            c[i] = (std::sin(2 * measure::kPi * hz * t) +
                    0.5 * std::sin(2 * measure::kPi * 2.76 * hz * t)) *
                   std::exp(-t / 0.15);
        }
        return c;
    };
    const std::vector<double> clip = chime(784), other = chime(1175);
    std::vector<double> mix(3 * kRate);
    for (size_t i = 0; i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        mix[i] =
            0.4 * (std::sin(2 * measure::kPi * 220 * t) + std::sin(2 * measure::kPi * 277 * t) +
                   std::sin(2 * measure::kPi * 330 * t));
    }
    const size_t at = kRate * 5 / 4;
    for (size_t i = 0; i < clip.size(); ++i)
        mix[at + i] += 0.3 * clip[i];
    const measure::Match found = measure::FindClip(mix, clip);
    EXPECT_NEAR(static_cast<double>(at), static_cast<double>(found.frame), 2.0);
    // The chord carries most of the energy under the clip, so the score is well under 1; a
    // clip that was not played scores a fraction of it.
    EXPECT_GT(found.score, 0.15);
    EXPECT_LT(measure::FindClip(mix, other).score, found.score / 3);
}
