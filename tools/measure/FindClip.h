// FindClip: where a clip sounds in a recording, by normalised cross-correlation through the FFT
// (one channel of each). A score near 1 is the clip alone at any level; the same clip under other
// sounds scores lower, and a different sound lower still.
//
//   const measure::Match m = measure::FindClip(recordingLeft, clipMono);
//   // m.frame: where the best match starts; m.score: 0..1
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/measure/Spectrum.h"

namespace measure {

struct Match {
    size_t frame = 0;
    double score = 0;
};

inline void InverseFft(std::vector<std::complex<double>>& x) {
    for (auto& v : x)
        v = std::conj(v);
    Fft(x);
    for (auto& v : x)
        v = std::conj(v) / static_cast<double>(x.size());
}

inline Match FindClip(std::span<const double> recording, std::span<const double> clip) {
    Match best;
    if (clip.empty() || recording.size() < clip.size()) return best;
    size_t n = 1;
    while (n < recording.size() + clip.size())
        n <<= 1;
    std::vector<std::complex<double>> a(n), b(n);
    for (size_t i = 0; i < recording.size(); ++i)
        a[i] = recording[i];
    double clipEnergy = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        b[i] = clip[i];
        clipEnergy += clip[i] * clip[i];
    }
    Fft(a);
    Fft(b);
    for (size_t i = 0; i < n; ++i)
        a[i] *= std::conj(b[i]);
    InverseFft(a);
    // The recording's energy under the clip at each offset, from running sums.
    std::vector<double> sums(recording.size() + 1, 0.0);
    for (size_t i = 0; i < recording.size(); ++i)
        sums[i + 1] = sums[i] + recording[i] * recording[i];
    for (size_t at = 0; at + clip.size() <= recording.size(); ++at) {
        const double energy = sums[at + clip.size()] - sums[at];
        if (energy <= 0 || clipEnergy <= 0) continue;
        const double score = a[at].real() / std::sqrt(energy * clipEnergy);
        if (score > best.score) best = {at, score};
    }
    return best;
}

}  // namespace measure
