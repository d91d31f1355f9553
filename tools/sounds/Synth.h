// Synth: the small synthesiser behind the game's sounds: oscillators, noise, envelopes and
// filters over float buffers at one sample rate. Everything is deterministic (the noise has a
// fixed seed), so the tool writes the same files on every machine.
//
//   Buffer out(0.3);                                  // seconds, at kRate
//   out.Add(0.0, 0.2, [](double t) { return Square(880 * t, 880) * Decay(t, 0.05); });
//   LowPass(out.samples, 2000);
//   BandLimit(out.samples, 13000);  RemoveDc(out.samples);  FadeTail(out.samples, 0.01);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

// The device's rate, so the game plays the clips as made, with no resampling.
constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
// Oscillators make no partial above this, so nothing folds back under the Nyquist frequency and
// the band the final low-pass keeps is all there is.
constexpr double kTopHz = 12000.0;

inline double Sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}

namespace detail {
// The sum over k = first, first + step, ... while k * hz <= kTopHz of weight(k) * sin(2 pi k
// phase).
template <typename Weight>
double Partials(double phase, double hz, int first, int step, Weight weight) {
    const int top = hz > 0 ? static_cast<int>(kTopHz / hz) : 0;
    const double x = 2.0 * kPi * (phase - std::floor(phase));
    double sum = 0.0;
    for (int k = first; k <= top; k += step)
        sum += weight(k) * std::sin(k * x);
    return sum;
}
}  // namespace detail

// Band-limited shapes, from their partials: `phase` is cycles (hz * t, or any function of t
// whose rate is about `hz`). The pulse has no DC whatever its duty.
inline double Saw(double phase, double hz) {
    return -2.0 / kPi * detail::Partials(phase, hz, 1, 1, [](int k) { return 1.0 / k; });
}
inline double Square(double phase, double hz) {
    return 4.0 / kPi * detail::Partials(phase, hz, 1, 2, [](int k) { return 1.0 / k; });
}
inline double Pulse(double phase, double hz, double duty) {
    // A pulse is a saw minus the same saw delayed by the duty.
    return Saw(phase, hz) - Saw(phase - duty, hz);
}
inline double Triangle(double phase, double hz) {
    return 8.0 / (kPi * kPi) * detail::Partials(phase - 0.25, hz, 1, 2, [](int k) {
               return ((k / 2) % 2 == 0 ? 1.0 : -1.0) / (static_cast<double>(k) * k);
           });
}
// Exponential decay with time constant `tau`, after a linear attack of `attack` seconds.
inline double Decay(double t, double tau, double attack = 0.002) {
    if (t < 0) return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-t / tau);
}
// Attack, hold at 1, release: a note's gate.
inline double Gate(double t, double length, double attack = 0.005, double release = 0.03) {
    if (t < 0 || t > length + release) return 0;
    if (t < attack) return t / attack;
    if (t <= length) return 1;
    return 1 - (t - length) / release;
}
inline double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// White noise from a fixed-seed xorshift, in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

struct Buffer {
    std::vector<double> samples;
    explicit Buffer(double seconds) : samples(static_cast<size_t>(seconds * kRate + 0.5), 0.0) {}
    size_t size() const { return samples.size(); }
    // Adds fn(t) (t from 0, in seconds) from `at` for `seconds`; `wrap` folds what runs past
    // the end back to the start, for loops without a seam.
    void Add(double at, double seconds, const std::function<double(double)>& fn,
             bool wrap = false) {
        const auto start = static_cast<int64_t>(at * kRate);
        const auto count = static_cast<int64_t>(seconds * kRate);
        const auto n = static_cast<int64_t>(samples.size());
        for (int64_t i = 0; i < count; ++i) {
            int64_t at_ = start + i;
            if (wrap) at_ %= n;
            if (at_ < 0 || at_ >= n) continue;
            samples[static_cast<size_t>(at_)] += fn(static_cast<double>(i) / kRate);
        }
    }
};

// One-pole filters; `passes` runs them again for a steeper slope. With `circular` the filter
// first runs over the buffer once to settle, so a loop's end flows into its start.
inline void LowPass(std::vector<double>& x, double cutoffHz, int passes = 1,
                    bool circular = false) {
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
    for (int p = 0; p < passes; ++p) {
        double y = 0;
        if (circular) {
            for (double s : x)
                y += a * (s - y);
        }
        for (double& s : x) {
            y += a * (s - y);
            s = y;
        }
    }
}
inline void HighPass(std::vector<double>& x, double cutoffHz, int passes = 1,
                     bool circular = false) {
    std::vector<double> low = x;
    LowPass(low, cutoffHz, passes, circular);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] -= low[i];
}
// A swept low-pass: the cutoff follows cutoffAt(t).
inline void SweptLowPass(std::vector<double>& x, const std::function<double(double)>& cutoffAt) {
    double y = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double a =
            1.0 - std::exp(-2.0 * kPi * cutoffAt(static_cast<double>(i) / kRate) / kRate);
        y += a * (x[i] - y);
        x[i] = y;
    }
}

// Fades the last `seconds` to silence.
inline void FadeTail(std::vector<double>& x, double seconds) {
    const size_t n = std::min(x.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i)
        x[x.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

// A steep low-pass: a windowed-sinc (Blackman) filter, about 74 dB down from 1.2 times the
// cutoff on, so a sound's top octave never reaches the band where resampling images would be.
inline void BandLimit(std::vector<double>& x, double cutoffHz, bool circular = false) {
    constexpr int kHalf = 96;
    std::vector<double> taps(2 * kHalf + 1);
    double sum = 0;
    for (int i = -kHalf; i <= kHalf; ++i) {
        const double w = 2.0 * cutoffHz / kRate;
        const double sinc = i == 0 ? w : std::sin(kPi * w * i) / (kPi * i);
        const double n = static_cast<double>(i + kHalf) / (2 * kHalf);
        const double blackman = 0.42 - 0.5 * std::cos(2 * kPi * n) + 0.08 * std::cos(4 * kPi * n);
        taps[static_cast<size_t>(i + kHalf)] = sinc * blackman;
        sum += sinc * blackman;
    }
    const auto n = static_cast<int64_t>(x.size());
    std::vector<double> out(x.size(), 0.0);
    for (int64_t i = 0; i < n; ++i) {
        double acc = 0;
        for (int k = -kHalf; k <= kHalf; ++k) {
            int64_t at = i - k;
            if (circular) {
                at = ((at % n) + n) % n;
            } else if (at < 0 || at >= n) {
                continue;
            }
            acc += taps[static_cast<size_t>(k + kHalf)] * x[static_cast<size_t>(at)];
        }
        out[static_cast<size_t>(i)] = acc / sum;
    }
    x = std::move(out);
}

// Takes out the DC: a 20 Hz high-pass, then what mean is left.
inline void RemoveDc(std::vector<double>& x, bool circular = false) {
    HighPass(x, 20.0, 1, circular);
    double mean = 0;
    for (double s : x)
        mean += s;
    mean /= static_cast<double>(std::max<size_t>(1, x.size()));
    for (double& s : x)
        s -= mean;
}

// Fades the first `seconds` in from silence.
inline void FadeHead(std::vector<double>& x, double seconds) {
    const size_t n = std::min(x.size(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i)
        x[i] *= static_cast<double>(i) / static_cast<double>(n);
}

inline double Peak(const std::vector<double>& x) {
    double max = 0;
    for (double s : x)
        max = std::max(max, std::abs(s));
    return max;
}

// Rounds to 16 bits (full scale 1.0).
inline std::vector<int16_t> ToPcm(const std::vector<double>& x) {
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(x[i], -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace synth
