// Time: the frame clock, shared by everything on the main thread.
//
//   position += velocity * engine::Time::DeltaTime();   // inside a physics step: the fixed step
//   engine::Time::SetTimeScale(0);                        // freezes scaled time and physics steps
//
// Scaled time follows the global time scale; real (unscaled) time always advances. The frame
// (Scene::RunFrame) is the only writer. A frame is at most kMaxFrame long (a stall never replays
// seconds of physics); a negative or NaN frame time counts as 0 and an infinite one as
// kMaxFrame, with a warning, so the clock never stops.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kMaxFrame = 1.0f / 3.0f;

    // Scaled seconds of this frame, or the fixed step while a physics step runs.
    static float DeltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    static float TimeScale() { return timeScale_; }
    // Negative scales count as 0; a scale that is not a finite number is refused (logged).
    static void SetTimeScale(float scale);
    // Scaled and real seconds since the clock was reset.
    static double Now() { return now_; }
    static double RealNow() { return realNow_; }
    // Frames begun since the clock was reset (the first frame is 1).
    static uint64_t FrameCount() { return frameCount_; }
    static bool InPhysicsStep() { return inPhysicsStep_; }

    // Frame-side controls.
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    static void BeginPhysicsStep() { inPhysicsStep_ = true; }
    static void EndPhysicsStep() { inPhysicsStep_ = false; }

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline double now_ = 0.0;
    static inline double realNow_ = 0.0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace engine
