// FramePacer: keeps a windowed frame loop at the display's refresh rate when presenting a frame
// does not wait for the display (vsync refused or ignored, as on virtual displays and some
// drivers), so the game does not spin at hundreds of frames per second on every core.
//
//   engine::FramePacer pacer(window.RefreshRate(), window.VsyncHonoured());
//   loop: start = now; run and present the frame;
//         sleep(pacer.AfterFrame(seconds since start));
//
// Pacing starts at once when vsync was refused, else once frames have run clearly faster than
// the display for a while (so a display whose swap does wait is never slowed down by a sleep).
#pragma once

namespace engine {

class FramePacer {
public:
    // `refreshHz` <= 0 (unknown) counts as 60.
    FramePacer(double refreshHz, bool vsyncHonoured);

    // The frame that just ended took `frameSeconds` (from its start until after its present);
    // returns the seconds to wait before the next frame starts (0 while not pacing).
    double AfterFrame(double frameSeconds);

    bool Pacing() const { return pacing_; }
    double Period() const { return period_; }

    // A frame this much shorter than the period, this many times in a row, means the present did
    // not wait for the display.
    static constexpr double kFastFraction = 0.75;
    static constexpr int kFastFramesToPace = 30;

private:
    double period_;
    int fastFrames_ = 0;
    bool pacing_;
};

}  // namespace engine
