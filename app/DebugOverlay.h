// DebugOverlay: a line of text for developers, drawn over the interface with --debug-overlay:
// what the interface does not show, the run's state, the car's speed and the track's
// difficulty, and in a window the draw calls and GL state changes of the frame before. Update
// formats it into a fixed buffer, so it allocates nothing per frame.
//
//   overlay.SetGpuCounts(drawCalls, stateChanges);   // the window, after drawing a frame
//   overlay.Update(scene);
//   ui.Draw(..., {{overlay.Line(), ...}});
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Ref.h"

namespace engine {
class Scene;
}
class PlayerController;
class SectionManager;

// The car's place in the run cycle, read from its controller's flags.
enum class RunState { Ready, Driving, Crashed, Resetting };
RunState RunStateOf(const PlayerController& car);
std::string_view RunStateName(RunState state);

class DebugOverlay {
public:
    void Update(const engine::Scene& scene);
    std::string_view Line() const { return {line_.data(), length_}; }
    void SetGpuCounts(int drawCalls, int stateChanges) {
        drawCalls_ = drawCalls;
        stateChanges_ = stateChanges;
    }

private:
    template <class... T>
    void Write(fmt::format_string<T...> format, T&&... args) {
        const auto r =
            fmt::format_to_n(line_.data(), line_.size(), format, std::forward<T>(args)...);
        length_ = std::min(r.size, line_.size());
    }

    std::array<char, 128> line_{};
    size_t length_ = 0;
    engine::Ref<PlayerController> car_;  // found once, not every frame
    engine::Ref<SectionManager> track_;
    int drawCalls_ = -1, stateChanges_ = -1;  // none without a window
};
