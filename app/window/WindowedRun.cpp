/*
 * Runs the game in a window, and falls back to a headless run when the window or the renderer
 * cannot start. RunWindowed starts the glyph atlas on another thread while the window opens, then
 * hands both to RunInWindow. There the app gets two callbacks, one for events and one for drawing,
 * and a loop runs, presents and paces the frames. Start-up times collect in g_startup on the way
 * and are logged after the first frame.
 */
#include "app/window/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "app/ProgramStart.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlMixerBackend.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/FramePacer.h"

namespace {

// Where the time to the first frame went, logged once it is on screen.
struct Startup {
    // Window and renderers are readings of one clock that starts with the program, not durations:
    // 180 and 230 mean that the renderers took 50 ms.
    double scene = 0, window = 0, renderers = 0;
};
Startup g_startup;

// Glyphs are rendered once at this size; the interface's largest text is about this big on a
// full-HD portrait screen.
constexpr int kAtlasPixels = 96;

// Along the bottom edge, under the steering buttons and clear of the readout.
engine::sdl::UIRenderer::ScreenLine OverlayLine(const engine::sdl::TextRenderer& text,
                                                const DebugOverlay& overlay) {
    const float h = static_cast<float>(engine::Screen::Height());
    // The text scales with the screen but stays readable on small ones: a height of 1920 gives 30
    // pixels, while 720 would give 11.25 and is raised to 12.
    const float size = std::max(12.0f, h / 64.0f);
    const float y = h - text.LineHeight(size) - size * 0.1f;
    return {overlay.Line(), {size * 0.5f, y}, size, {1, 1, 1, 0.9f}};
}

int RunInWindow(GameApp& app, const AppOptions& options, engine::sdl::Window& window,
                std::future<engine::sdl::GlyphAtlas>& atlas) {
    g_startup.window = MsSinceProgramStart();
    std::string why, noText;
    engine::sdl::FrameRenderer frame;
    // The atlas is passed as a callback, so the wait for its thread comes when the renderer asks
    // for it. get() empties the future, so it can be called only once.
    if (!frame.Init([&] { return atlas.get(); }, why, &noText)) {
        std::fputs(
            fmt::format("The renderer cannot start ({}): running headless (see --help)\n", why)
                .c_str(),
            stderr);
        // The mixer is otherwise installed after the first presented frame, which this path never
        // reaches.
        engine::sdl::InstallMixer();
        return app.RunHeadless();
    }
    if (!frame.TextReady()) engine::Log::Warning("no text on screen: " + noText);
    g_startup.renderers = MsSinceProgramStart();
    bool gpuLost = false;
    // Both callbacks hold references to locals of this function, so they must be taken back before
    // it returns.
    app.SetFrontend([&] { window.PumpEvents(); },
                    [&] {
                        // A context the phone took away and the window replaced.
                        if (window.TakeContextReset() && !frame.RecreateGpuResources(why)) {
                            engine::Log::Error("the GPU resources cannot be built again: " + why);
                            // Quitting takes effect only when the loop next checks, so this flag
                            // stops drawing with missing resources until then.
                            gpuLost = true;
                            window.RequestQuit();
                        }
                        if (gpuLost) return;
                        const int w = engine::Screen::Width(), h = engine::Screen::Height();
                        engine::sdl::GpuStats::Reset();
                        if (options.debugOverlay) {
                            // The line is made before this frame is drawn, so it cannot show this
                            // frame's GPU counts, which are set further down.
                            const engine::sdl::UIRenderer::ScreenLine line =
                                OverlayLine(frame.text(), app.overlay());
                            frame.Draw(app.scene(), w, h, {&line, 1});
                        } else {
                            frame.Draw(app.scene(), w, h);
                        }
                        const engine::sdl::GpuFrameCounts& gpu = engine::sdl::GpuStats::Frame();
                        app.overlay().SetGpuCounts(gpu.drawCalls, gpu.stateChanges);
                    });

    int status = 0;
    engine::FramePacer pacer(window.RefreshRate(), window.VsyncHonoured());
    using Clock = std::chrono::steady_clock;
    bool pacingLogged = false;
    const auto quitting = [&] {
        return window.QuitRequested() || engine::AppLifecycle::QuitRequested();
    };
    // A negative `options.frames` means no limit. The count goes up inside the body, right after
    // the frame has run, so the tests below see the number of frames done.
    for (int n = 0;
         !quitting() && !app.ReplayFinished() && (options.frames < 0 || n < options.frames);) {
        const Clock::time_point frameStart = Clock::now();
        app.RunFrame(app.NextFrameSeconds());
        ++n;
        const bool last = quitting() || n == options.frames;
        // The picture is taken before Present, because a swap leaves the content of the back
        // buffer undefined.
        if (last && !options.screenshot.empty()) {
            if (engine::sdl::SaveScreenshot(options.screenshot, engine::Screen::Width(),
                                            engine::Screen::Height(), why)) {
                const engine::sdl::GpuFrameCounts& gpu = engine::sdl::GpuStats::Frame();
                engine::Log::Info(
                    "screenshot {} ({} x {}, {} objects drawn, {} culled, {} interface elements, "
                    "{} draw calls, {} state changes)",
                    options.screenshot, engine::Screen::Width(), engine::Screen::Height(),
                    frame.scene().ObjectsDrawn(), frame.scene().ObjectsCulled(),
                    frame.ui().ElementsDrawn(), gpu.drawCalls, gpu.stateChanges);
            } else {
                engine::Log::Error("screenshot failed: " + why);
                status = 1;
            }
        }
        window.Present();
        if (n == 1) {
            engine::Log::Info(
                "first frame presented after {:.0f} ms (scene built {:.0f}, window {:.0f}, "
                "renderers and text {:.0f})",
                MsSinceProgramStart(), g_startup.scene, g_startup.window, g_startup.renderers);
            // Installed after the time has been logged, so opening the sound is not counted in it.
            engine::sdl::InstallMixer();
        }
        // The measured time includes Present, and so any wait for the display in it; the pacer
        // answers with what is left to sleep.
        const double wait =
            pacer.AfterFrame(std::chrono::duration<double>(Clock::now() - frameStart).count());
        if (pacer.Pacing() && !pacingLogged) {
            engine::Log::Info(fmt::format("the display does not pace frames: capped at {:.0f} fps",
                                          1.0 / pacer.Period()));
            pacingLogged = true;
        }
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Drops the references to the window, the renderer and the locals here while they are still
    // alive.
    app.SetFrontend(nullptr, nullptr);
    const int summary = app.LogSummary();
    // A failed screenshot decides the exit code, even when the summary reports success.
    return status != 0 ? status : summary;
}

}  // namespace

int RunWindowed(GameApp& app, const AppOptions& options) {
    g_startup.scene = SceneBuiltMs();
    // The glyphs are rendered on another core while this one makes the window and its context
    // and builds the programs (no GL in it; the renderers upload it).
    std::future<engine::sdl::GlyphAtlas> atlas;
    engine::sdl::WindowOptions windowOptions;
    // The callback writes to `atlas` by reference, so `atlas` must outlive the call to Open.
    windowOptions.videoStarted = [&atlas] {
        // The async policy forces a thread of its own; the default could put the work off until
        // get(). If no window opens, the future's destructor still waits for the thread to finish.
        atlas = std::async(std::launch::async, [] {
            return engine::sdl::GlyphAtlas::Render(engine::sdl::TextRenderer::kInterfaceFont,
                                                   kAtlasPixels);
        });
    };
    std::string why;
    engine::sdl::Window::Failure failure = engine::sdl::Window::Failure::None;
    std::unique_ptr<engine::sdl::Window> window =
        engine::sdl::Window::Open(windowOptions, why, &failure);
    if (!window) {
        if (failure == engine::sdl::Window::Failure::NoContext) {
            std::fputs(fmt::format("OpenGL ES 3 is not available ({}): running headless (see "
                                   "--help)\n",
                                   why)
                           .c_str(),
                       stderr);
        } else {
            std::fputs("No display available: running headless (see --help)\n", stderr);
        }
        engine::sdl::InstallMixer();
        return app.RunHeadless();
    }
    // The renderer is a local of RunInWindow, so it is destroyed before the window and the GL
    // context that it needs.
    return RunInWindow(app, options, *window, atlas);
}
