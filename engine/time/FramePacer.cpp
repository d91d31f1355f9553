/*
 * Counts consecutive fast frames and, once pacing begins, returns what is left of the display
 * period as the wait.
 */
#include "engine/time/FramePacer.h"

#include <cmath>

namespace engine {

FramePacer::FramePacer(double refreshHz, bool vsyncHonoured)
    : period_(1.0 / (refreshHz > 0.0 && std::isfinite(refreshHz) ? refreshHz : 60.0)),
      pacing_(!vsyncHonoured) {}

double FramePacer::AfterFrame(double frameSeconds) {
    if (!pacing_) {
        // At 60 Hz a frame under 12.5 ms counts; one slower frame restarts the count.
        fastFrames_ = frameSeconds < period_ * kFastFraction ? fastFrames_ + 1 : 0;
        if (fastFrames_ < kFastFramesToPace) return 0.0;
        pacing_ = true;
    }
    return frameSeconds < period_ ? period_ - frameSeconds : 0.0;
}

}  // namespace engine
