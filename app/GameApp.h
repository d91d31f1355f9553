// GameApp: the program around the game's scene: the options from the command line, the seeded
// random generator, the scene itself, the autopilot, the frame clock and the headless loop. A
// window backend plugs its event pump and its drawing into the frame's input and render slots.
//
//   GameApp app(options);
//   app.SetFrontend([&] { window.PumpEvents(); }, [&] { renderer.Draw(app.scene(), w, h); });
//   while (running) app.RunFrame(app.NextFrameSeconds());
//   // or, without a window:
//   return app.RunHeadless(600);
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/DebugOverlay.h"
#include "app/Pilot.h"
#include "app/Replay.h"
#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"

struct AppOptions {
    bool headless = false;
    int frames = -1;  // run this many frames, then quit; < 0: until the window closes
    std::optional<uint64_t> seed;
    std::string screenshot;
    bool autoplay = false;
    bool fixedDt = false;
    bool debugOverlay = false;   // the developers' line over the interface (windowed runs)
    bool demo = false;           // the pilot drives, run after run
    std::string record;          // write the run's seed and inputs to this file
    std::string replay;          // play this recorded run back
    int runs = 0;                // > 0: tuning runs (--runs) instead of play
    std::string pilot = "good";  // the pilot of the tuning runs and the demo
    bool lesson = false;         // machine modes: the first run teaches, as on a first launch
    std::optional<engine::DateTime> daily;  // every run on this day's daily track

    static constexpr int kHeadlessFrames = 600;
    static constexpr float kFixedDt = 1.0f / 60.0f;
};

class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();

    engine::Scene& scene() { return scene_; }
    const AppOptions& options() const { return options_; }
    const DebugOverlay& overlay() const { return overlay_; }
    DebugOverlay& overlay() { return overlay_; }
    uint64_t seed() const { return seed_; }
    // Empty when the app can run; else why not (a replay file that cannot be played).
    const std::string& failure() const { return failure_; }
    // A replay whose recorded frames have all been played.
    bool ReplayFinished() const { return replay_ && replay_->Finished(framesRun_); }
    // The run's score exactly, as a replay compares it.
    float Score() const;
    // Writes the recording (--record) now; the destructor does it too. False (with the error
    // logged) when it could not be written.
    bool SaveRecording();

    // The window's parts of a frame: `input` before the autopilot in the input slot, `render`
    // in the render slot (after the debug overlay's text, when it is on, is brought up to date).
    void SetFrontend(std::function<void()> input, std::function<void()> render);

    // The next frame's time: 1/60 s with fixed frame times, else the real time since the last
    // call (1/60 s for the first).
    float NextFrameSeconds();
    void RunFrame(float seconds);
    int FramesRun() const { return framesRun_; }

    // Runs `frames` frames without a window, paced at 60 per second unless frame times are
    // fixed (then as fast as it can), and logs the summary. The program's exit code.
    int RunHeadless(int frames);
    // The headless run the options ask for (--frames, else kHeadlessFrames). A screenshot asked
    // for cannot be taken without a window: an error, and exit status 1 after the run.
    int RunHeadless();
    // "finished: <frames> frames, <seconds> s, score <score> m, car at x <x> z <z>", after the
    // replay's verdict; the program's exit status: 1 when a replay did not match its recording
    // or the recording could not be written, else 0.
    int LogSummary();

private:
    AppOptions options_;
    uint64_t seed_;
    engine::Scene scene_;
    std::string failure_;
    std::optional<Autopilot> autopilot_;
    std::optional<Pilot> pilot_;  // --demo
    Recording recording_;         // --record: what is being recorded; --replay: what plays
    std::optional<InputRecorder> recorder_;
    std::optional<ReplayPlayer> replay_;
    bool saved_ = false;
    bool recordingWritten_ = true;
    DebugOverlay overlay_;
    std::function<void()> input_, render_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    int framesRun_ = 0;
};
