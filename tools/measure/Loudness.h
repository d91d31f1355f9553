// Loudness: the K-weighted, gated loudness of a recording (LUFS), as broadcast meters read it:
// a high shelf and a high-pass over each channel, mean squares over 400 ms blocks every 100 ms,
// an absolute gate at -70 LUFS and a relative one 10 LU under the blocks that pass it.
//
//   const double lufs = measure::IntegratedLoudness(samples, 2, 48000);
//   const double loudest = measure::MomentaryMax(samples, 1, 48000, true);   // a loop
//
// A full-scale 1 kHz sine in one channel reads -3.01 LUFS. Silence reads -inf.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace measure {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kSilence = -std::numeric_limits<double>::infinity();

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K weighting at `rate`.
inline Biquad KShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}
inline Biquad KHighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

inline double LufsOf(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilence;
}

// The K-weighted power of each 400 ms block, 100 ms apart, summed over the channels. A clip
// shorter than a block is one block, padded with silence; with `loop`, blocks run past the
// end into the start, so every stretch of a loop is read.
inline std::vector<double> BlockPowers(std::span<const int16_t> interleaved, int channels, int rate,
                                       bool loop = false) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    const size_t block = static_cast<size_t>(rate) * 4 / 10, step = block / 4;
    if (frames == 0) return {};
    // The weighted squares, frame by frame; a loop is weighted twice over so its filters settle.
    std::vector<double> squares(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        Biquad shelf = KShelf(rate), pass = KHighPass(rate);
        for (int round = loop ? 0 : 1; round < 2; ++round) {
            for (size_t i = 0; i < frames; ++i) {
                const double x = interleaved[i * static_cast<size_t>(channels) + c] / 32768.0;
                const double y = pass.Run(shelf.Run(x));
                if (round == 1) squares[i] += y * y;
            }
        }
    }
    std::vector<double> powers;
    const size_t last = loop ? frames : (frames > block ? frames - block + 1 : 1);
    for (size_t start = 0; start < last; start += step) {
        double sum = 0;
        for (size_t i = 0; i < block; ++i) {
            const size_t at = start + i;
            if (at < frames) {
                sum += squares[at];
            } else if (loop) {
                sum += squares[at % frames];
            }
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    return powers;
}

inline double IntegratedLoudness(std::span<const int16_t> interleaved, int channels, int rate) {
    const std::vector<double> powers = BlockPowers(interleaved, channels, rate);
    auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double p : powers) {
            if (LufsOf(p) > gateLufs) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return kSilence;
    return LufsOf(gatedMean(LufsOf(absolute) - 10.0));
}

// The loudest 400 ms: how loud a short sound is heard.
inline double MomentaryMax(std::span<const int16_t> interleaved, int channels, int rate,
                           bool loop = false) {
    const std::vector<double> powers = BlockPowers(interleaved, channels, rate, loop);
    double max = 0;
    for (double p : powers)
        max = std::max(max, p);
    return LufsOf(max);
}

}  // namespace measure
