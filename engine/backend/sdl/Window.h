// Window: the desktop window with its OpenGL ES 3 context (SDL2). It keeps engine::Screen at
// the drawable size and turns the window's events into engine::InputSystem events (through
// InputTranslator); closing the window or pressing Escape asks the program to quit.
//
//   std::string why;
//   auto window = engine::sdl::Window::Open({}, why);   // nullptr (and `why`) without a display
//   scene.SetInputStep([&] { window->PumpEvents(); });
//   while (!window->QuitRequested()) { scene.RunFrame(dt); window->Present(); }
//
// On a phone the window is the screen, portrait; on desktop it is resizable and the game keeps
// its portrait shape, between black bars in a wider window.
//
// Open refuses SDL's off-screen and dummy video drivers unless SDL_VIDEODRIVER asks for one, so
// a machine without a display reports "no display" rather than drawing to nowhere.
//
// A phone may take the GL context away while the app is in the background. When SDL reports
// the render device reset, or on coming back to the foreground the context cannot be made
// current again, the window makes a new context; TakeContextReset() then says so once, and the
// renderers must build their GPU resources again (FrameRenderer::RecreateGpuResources).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/sdl/InputTranslator.h"
#include "engine/backend/sdl/WindowRules.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Skidway";
    int width = 540;  // portrait by default
    int height = 960;
    bool vsync = true;
    // Called once SDL's video is up, before the window and its GL context are made (the longer
    // part of opening): where to start work for other threads. Not before: SDL may fork during
    // its video start (D-Bus looking for a session bus), and a child forked while another thread
    // holds a lock can hang.
    std::function<void()> videoStarted;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoContext };

    // The window, or nullptr with `failure` and a reason in `why`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why,
                                        Failure* failure = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending window event; input goes to the engine's input queue.
    void PumpEvents();
    void Present();
    bool QuitRequested() const { return quit_; }
    // The display's refresh rate in Hz; 0 when unknown.
    double RefreshRate() const;
    // False when the driver refused to wait for the display on Present (or vsync was off).
    bool VsyncHonoured() const { return vsyncHonoured_; }
    void RequestQuit() { quit_ = true; }

    // Deletes the GL context and creates a new one for the window (what losing the context comes
    // to); every GPU resource must be built again. False, with `why`, when no context comes.
    bool RecreateContext(std::string& why);
    // True once after the window replaced a lost context.
    bool TakeContextReset() {
        const bool reset = contextReset_;
        contextReset_ = false;
        return reset;
    }

    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    // Where the game draws: the drawable, or its portrait column on a wide desktop window
    // (engine::Screen has its size).
    FrameArea GameFrame() const { return area_; }

private:
    Window() = default;
    void RefreshSize();
    bool MakeContext(std::string& why);
    // The context after a trip to the background or a device reset: kept while it works, SDL's
    // replacement adopted, else a new one made.
    void CheckContext();
    bool Letterboxed() const;
    // Clears the letterbox's bars and confines drawing to the game's area.
    void FenceFrameArea();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    InputTranslator input_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    WindowRules rules_{};
    FrameArea area_;
    bool quit_ = false;
    bool vsync_ = true;
    bool vsyncHonoured_ = false;
    bool contextReset_ = false;
};

}  // namespace engine::sdl
