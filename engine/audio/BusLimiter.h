// BusLimiter: the master bus's safety net. Voices are mixed `kHeadroom` under their level, so
// the 16-bit sum has room for overlaps; the limiter brings the sum back to level and, where it
// would pass the ceiling, turns the gain down at once and lets it recover over `releaseSeconds`.
// The mix's levels keep the sum under the ceiling; the limiter only acts on what slips past.
//
//   engine::BusLimiter limiter(48000, 2);
//   limiter.Process(samples, count);      // interleaved 16-bit, in place
//   limiter.LimitedFrames();              // frames it turned down, since it began
#pragma once

#include <cstdint>

namespace engine {

class BusLimiter {
public:
    static constexpr float kHeadroom = 0.5f;  // -6 dB: the gain every voice is mixed at
    static constexpr float kCeiling = 0.89f;  // about -1 dB of full scale

    BusLimiter(int rate, int channels, float releaseSeconds = 0.08f);
    void Process(int16_t* samples, int count);
    int64_t LimitedFrames() const { return limited_; }
    int64_t Frames() const { return frames_; }

private:
    int channels_;
    float release_;  // per frame, the share of the way back to unity gain
    float gain_ = 1.0f;
    int64_t limited_ = 0, frames_ = 0;
};

}  // namespace engine
