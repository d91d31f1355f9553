// Time: the frame clock, shared by everything on the main thread.
//
//   position += velocity * engine::Time::DeltaTime();   // inside a physics step: the fixed step
//   engine::Time::SetTimeScale(0);                        // freezes scaled time and physics steps
//
// Scaled time follows the global time scale; real (unscaled) time always advances. The frame
// (Scene::RunFrame) is the only writer.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of this frame, or the fixed step while a physics step runs.
    static float DeltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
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
