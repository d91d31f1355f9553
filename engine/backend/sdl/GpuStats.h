// GpuStats: what the renderers asked of GL in a frame: draw calls, and state changes (a program,
// vertex array, texture or buffer bound, blending, depth or offset switched, a buffer filled).
// The renderers count as they go; the frame's owner resets the counts before drawing and reads
// them after (the window's log line, the debug overlay, the benchmarks).
//
//   GpuStats::Reset();  renderer.Draw(...);  ui.Draw(...);
//   Log::Info("{} draw calls", GpuStats::Frame().drawCalls);
#pragma once

namespace engine::sdl {

struct GpuFrameCounts {
    int drawCalls = 0;
    int stateChanges = 0;
};

class GpuStats {
public:
    static void Reset() { counts_ = {}; }
    static const GpuFrameCounts& Frame() { return counts_; }
    static void Draw() { ++counts_.drawCalls; }
    static void State(int n = 1) { counts_.stateChanges += n; }

private:
    static inline GpuFrameCounts counts_;
};

}  // namespace engine::sdl
