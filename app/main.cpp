// skidway: the game's executable. Opens a window (SDL2 + OpenGL ES 3) and plays; without a
// display it says so and runs headless. See --help.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/GameApp.h"
#include "app/ModeOptions.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/backend/sdl/UIRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace {

int RunHeadless(GameApp& app, const AppOptions& options) {
    if (!options.screenshot.empty()) {
        engine::Log::Warning("no window, so no screenshot: " + options.screenshot);
    }
    return app.RunHeadless(options.frames >= 0 ? options.frames : AppOptions::kHeadlessFrames);
}

// Glyphs are rendered once at this size; the interface's largest text is about this big on a
// full-HD portrait screen.
constexpr int kAtlasPixels = 96;

// Along the bottom edge, under the steering buttons and clear of the readout.
void DrawOverlay(engine::sdl::TextRenderer& text, const DebugOverlay& overlay) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const float size = std::max(12.0f, static_cast<float>(h) / 64.0f);
    const float y = static_cast<float>(h) - text.LineHeight(size) - size * 0.1f;
    text.Draw(overlay.Line(), size * 0.5f, y, size, {1, 1, 1, 0.9f}, w, h);
}

int RunWindowed(GameApp& app, const AppOptions& options, engine::sdl::Window& window) {
    std::string why;
    engine::sdl::SceneRenderer renderer;
    if (!renderer.Init(why)) {
        std::puts(fmt::format("The renderer cannot start ({}): running headless (see --help)", why)
                      .c_str());
        return RunHeadless(app, options);
    }
    engine::sdl::UIRenderer ui;
    if (!ui.Init(why)) {
        std::puts(
            fmt::format("The interface cannot be drawn ({}): running headless (see --help)", why)
                .c_str());
        return RunHeadless(app, options);
    }
    engine::sdl::TextRenderer text;
    if (!text.Init(engine::sdl::TextRenderer::FindFont(), kAtlasPixels, why)) {
        engine::Log::Warning("no text on screen: " + why);
    }
    app.SetFrontend([&] { window.PumpEvents(); },
                    [&] {
                        const int w = engine::Screen::Width(), h = engine::Screen::Height();
                        renderer.Draw(app.scene(), w, h);
                        ui.Draw(app.scene(), w, h, &text);
                        if (options.debugOverlay) DrawOverlay(text, app.overlay());
                    });

    for (int n = 0; !window.QuitRequested() && !app.ReplayFinished() &&
                    (options.frames < 0 || n < options.frames);) {
        app.RunFrame(app.NextFrameSeconds());
        ++n;
        const bool last = window.QuitRequested() || n == options.frames;
        if (last && !options.screenshot.empty()) {
            if (engine::sdl::SaveScreenshot(options.screenshot, engine::Screen::Width(),
                                            engine::Screen::Height(), why)) {
                engine::Log::Info(fmt::format(
                    "screenshot {} ({} x {}, {} objects drawn, {} interface elements)",
                    options.screenshot, engine::Screen::Width(), engine::Screen::Height(),
                    renderer.ObjectsDrawn(), ui.ElementsDrawn()));
            } else {
                engine::Log::Error("screenshot failed: " + why);
            }
        }
        window.Present();
    }
    app.SetFrontend(nullptr, nullptr);
    app.LogSummary();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions options;
    uint64_t seed = 0;
    CLI::App cli{
        "Skidway: an endless driving game. Steer with A and D, or hold the left or right half of "
        "the window; A, D or a click starts a run; after a crash a click skips the count, then "
        "A, D or a click starts the next run (arrows steer too; Space or Enter taps); Esc or P "
        "pauses; Q quits."};
    cli.add_flag("--headless", options.headless, "Run without a window (no display needed)");
    cli.add_option("--frames", options.frames,
                   "Run N frames, then quit (headless: 600 unless given)")
        ->check(CLI::NonNegativeNumber);
    auto* seedOption =
        cli.add_option("--seed", seed, "Seed of the random generator (default: from the clock)");
    cli.add_option("--screenshot", options.screenshot,
                   "Write the final frame to this PNG file (windowed runs)");
    cli.add_flag("--autoplay", options.autoplay,
                 "Press a key after 1 s and steer a little, so the game plays itself");
    cli.add_flag("--fixed-dt", options.fixedDt,
                 "Use 1/60 s frames whatever the real time, for repeatable runs");
    cli.add_flag("--debug-overlay", options.debugOverlay,
                 "Show the run's state, speed and difficulty over the interface");
    SeriesOptions series;
    AddModeOptions(cli, options, series);
    CLI11_PARSE(cli, argc, argv);
    if (*seedOption) options.seed = seed;
    if (const int code = RunModes(options, series); code >= 0) return code;

    GameApp app(options);
    if (!app.failure().empty()) {
        std::fputs((app.failure() + "\n").c_str(), stderr);
        return 1;
    }
    if (options.headless) return RunHeadless(app, options);

    std::string why;
    engine::sdl::Window::Failure failure = engine::sdl::Window::Failure::None;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::Open({}, why, &failure);
    if (!window) {
        if (failure == engine::sdl::Window::Failure::NoContext) {
            std::puts(fmt::format("OpenGL ES 3 is not available ({}): running headless (see "
                                  "--help)",
                                  why)
                          .c_str());
        } else {
            std::puts("No display available: running headless (see --help)");
        }
        std::fflush(stdout);
        return RunHeadless(app, options);
    }
    return RunWindowed(app, options, *window);
}
