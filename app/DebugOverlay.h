// DebugOverlay: the lines of text drawn over the game until the interface layer draws its own:
// the score and best score, the run's state with speed and difficulty, and a hint for what to
// press. Update formats them into fixed buffers, so it allocates nothing per frame.
//
//   overlay.Update(scene);
//   for (int i = 0; i < overlay.LineCount(); ++i) text.Draw(overlay.Line(i), ...);
//   text.Draw(overlay.Hint(), ...);   // empty while driving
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
    static constexpr int kLines = 2;

    void Update(const engine::Scene& scene);
    int LineCount() const { return kLines; }
    std::string_view Line(int i) const;
    std::string_view Hint() const { return hint_; }

private:
    template <class... T>
    void Write(int i, fmt::format_string<T...> format, T&&... args) {
        auto& buffer = lines_[static_cast<size_t>(i)];
        const auto r =
            fmt::format_to_n(buffer.data(), buffer.size(), format, std::forward<T>(args)...);
        lengths_[static_cast<size_t>(i)] = std::min(r.size, buffer.size());
    }

    std::array<std::array<char, 96>, kLines> lines_{};
    std::array<size_t, kLines> lengths_{};
    std::string_view hint_;
    engine::Ref<PlayerController> car_;  // found once, not every frame
    engine::Ref<SectionManager> track_;
};
