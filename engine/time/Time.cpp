/*
 * Advances two clocks from one clamped frame length: the real clock directly, the scaled clock
 * after multiplying by the time scale. Scale and frame length are screened before they reach the
 * running sums, because a NaN or infinity added there would never leave.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    now_ = realNow_ = 0.0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale)) {
        Log::Warning(fmt::format("Time scale {} is not a finite number; the scale stays {}", scale,
                                 timeScale_));
        return;
    }
    timeScale_ = scale < 0.0f ? 0.0f : scale;
}

void Time::BeginFrame(float unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds)) {
        const float taken = unscaledSeconds > 0.0f ? kMaxFrame : 0.0f;  // NaN compares false
        Log::Warning(fmt::format("Frame time {} is not a finite number; taken as {} s",
                                 unscaledSeconds, taken));
        unscaledSeconds = taken;
    }
    // A long stall (a debugger, a slow load) must not replay seconds of physics at once.
    unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, kMaxFrame);
    // At scale 0.5, a stall of 1 s adds 1/3 s to the real clock and about 0.167 s to the scaled
    // one.
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    now_ += deltaTime_;
    realNow_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace engine
