/*
 * Brings each frame back to level and scales all its channels by one gain, set by the loudest of
 * them, so the balance between channels holds.
 */
#include "engine/audio/BusLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

BusLimiter::BusLimiter(int rate, int channels, float releaseSeconds)
    : channels_(std::max(1, channels)),
      release_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(rate)))) {}

void BusLimiter::Process(int16_t* samples, int count) {
    constexpr float kMakeUp = 1.0f / kHeadroom;
    constexpr float kFull = 32767.0f;
    for (int at = 0; at + channels_ <= count; at += channels_) {
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(static_cast<float>(samples[at + c])));
        const float level = peak * kMakeUp / kFull;
        // Recovery comes before the ceiling check, so it cannot lift this frame past the ceiling.
        // From unity gain, a peak of 20000 gives level 1.22, the gain drops to 0.729 and the
        // sample leaves as about 29163.
        gain_ += (1.0f - gain_) * release_;
        if (level * gain_ > kCeiling) gain_ = kCeiling / level;
        if (gain_ < 0.999f) ++limited_;
        for (int c = 0; c < channels_; ++c) {
            const float v = static_cast<float>(samples[at + c]) * kMakeUp * gain_;
            samples[at + c] = static_cast<int16_t>(std::lround(std::clamp(v, -kFull, kFull)));
        }
        ++frames_;
    }
}

}  // namespace engine
