// Spectrum: the average power spectrum of a recording (Hann windows of 4096 frames, half
// overlapping, channels summed), to find tones where nothing should sound, such as the images a
// crude resampler leaves above the source's band.
//
//   const double db = measure::BandPeakDb(samples, 2, 48000, 16000, 24000);
//   // the strongest bin in 16-24 kHz, in dB under the strongest bin of the whole spectrum
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/measure/Loudness.h"

namespace measure {

inline constexpr size_t kFftSize = 4096;

// In place, radix 2; the size is a power of two.
inline void Fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= turn;
            }
        }
    }
}

// Power per bin, bins 0 .. kFftSize / 2. A clip shorter than a window is one padded window.
inline std::vector<double> PowerSpectrum(std::span<const int16_t> interleaved, int channels) {
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    std::vector<double> power(kFftSize / 2 + 1, 0.0);
    std::vector<std::complex<double>> window(kFftSize);
    for (size_t start = 0; start == 0 || start + kFftSize <= frames; start += kFftSize / 2) {
        for (int c = 0; c < channels; ++c) {
            for (size_t i = 0; i < kFftSize; ++i) {
                const size_t at = start + i;
                const double hann = 0.5 - 0.5 * std::cos(2.0 * kPi * i / kFftSize);
                const double x = at < frames
                                     ? interleaved[at * static_cast<size_t>(channels) + c] / 32768.0
                                     : 0.0;
                window[i] = x * hann;
            }
            Fft(window);
            for (size_t b = 0; b < power.size(); ++b)
                power[b] += std::norm(window[b]);
        }
        if (frames <= kFftSize) break;
    }
    return power;
}

inline double BandPeakDb(std::span<const int16_t> interleaved, int channels, int rate,
                         double fromHz, double toHz) {
    const std::vector<double> power = PowerSpectrum(interleaved, channels);
    double strongest = 0, band = 0;
    for (size_t b = 0; b < power.size(); ++b) {
        const double hz = static_cast<double>(b) * rate / kFftSize;
        strongest = std::max(strongest, power[b]);
        if (hz >= fromHz && hz <= toHz) band = std::max(band, power[b]);
    }
    if (strongest <= 0) return kSilence;
    return band > 0 ? 10.0 * std::log10(band / strongest) : kSilence;
}

}  // namespace measure
