// Synth: the small synthesiser behind the game's sounds: oscillators, noise, envelopes and
// filters over float buffers at one sample rate. Everything is deterministic (the noise has a
// fixed seed), so the tool writes the same files on every machine.
//
//   Buffer out(0.3);                                  // seconds, at kRate
//   out.Add(0.0, 0.2, [](double t) { return Square(880 * t) * Decay(t, 0.05); });
//   LowPass(out.samples, 2000);
//   WriteClip("coin", out);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

inline double Sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}
inline double Square(double phase, double duty = 0.5) {
    return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}
inline double Saw(double phase) {
    return 2.0 * (phase - std::floor(phase)) - 1.0;
}
inline double Triangle(double phase) {
    return 1.0 - 4.0 * std::abs(phase - std::floor(phase) - 0.5);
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

// Scales the peak to `peak` (of full scale) and rounds to 16 bits, with a soft clip so a loud
// mix saturates instead of wrapping.
inline std::vector<int16_t> ToPcm(std::vector<double> x, double peak = 0.8) {
    double max = 1e-9;
    for (double s : x)
        max = std::max(max, std::abs(s));
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double v = std::tanh(1.2 * x[i] / max) / std::tanh(1.2) * peak;
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
    return out;
}

}  // namespace synth
