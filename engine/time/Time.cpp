#include "engine/time/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1.0f;
    now_ = realNow_ = 0.0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

void Time::BeginFrame(float unscaledSeconds) {
    // A long stall (a debugger, a slow load) must not replay seconds of physics at once.
    constexpr float kMaxFrame = 1.0f / 3.0f;
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    unscaledDeltaTime_ = unscaledSeconds > kMaxFrame ? kMaxFrame : unscaledSeconds;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    now_ += deltaTime_;
    realNow_ += unscaledDeltaTime_;
    ++frameCount_;
}

}  // namespace engine
