// SoundFigures: what the sound checks read from a recording or a clip: hard-clipped samples,
// the peak, the DC offset, the strongest tone in 16-24 kHz and the loudness.
//
//   const measure::SoundFigures f = measure::Measure(samples, 2, 48000);
//   if (f.clipped > 0 || f.peakDb > -1.0) ...
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/measure/Loudness.h"
#include "tools/measure/Spectrum.h"

namespace measure {

struct SoundFigures {
    int64_t clipped = 0;        // samples at either end of the 16-bit range
    double peakDb = kSilence;   // dB of full scale
    double dc = 0;              // the largest channel mean, as a fraction of full scale
    double imageDb = kSilence;  // the strongest bin in 16-24 kHz, dB under the strongest bin
    double integratedLufs = kSilence;
    double momentaryMaxLufs = kSilence;
};

inline SoundFigures Measure(std::span<const int16_t> interleaved, int channels, int rate,
                            bool loop = false) {
    SoundFigures f;
    int peak = 0;
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    for (int c = 0; c < channels && frames > 0; ++c) {
        double sum = 0;
        for (size_t i = 0; i < frames; ++i) {
            const int v = interleaved[i * static_cast<size_t>(channels) + c];
            sum += v;
            peak = std::max(peak, std::abs(v));
            if (v >= 32767 || v <= -32767) ++f.clipped;
        }
        f.dc = std::max(f.dc, std::abs(sum / static_cast<double>(frames) / 32768.0));
    }
    if (peak > 0) f.peakDb = 20.0 * std::log10(peak / 32768.0);
    f.imageDb = BandPeakDb(interleaved, channels, rate, 16000.0, 24000.0);
    f.integratedLufs = IntegratedLoudness(interleaved, channels, rate);
    f.momentaryMaxLufs = MomentaryMax(interleaved, channels, rate, loop);
    return f;
}

}  // namespace measure
