#include "engine/backend/sdl/Window.h"

#include <cstdlib>
#include <string_view>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/backend/sdl/GlState.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

namespace engine::sdl {

namespace {

// SDL falls back to these when no real display answers; they draw to nowhere.
bool IsHeadlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool DriverRequested(std::string_view driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && driver == wanted;
}

const char* ReadEnv(const char* name) {
    return std::getenv(name);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why,
                                     Failure* failure) {
    auto fail = [&](Failure f, std::string reason) -> std::unique_ptr<Window> {
        why = std::move(reason);
        if (failure) *failure = f;
        return nullptr;
    };
    if (failure) *failure = Failure::None;

    const VideoChoice video = ChooseVideo(kThisPlatform, ReadEnv);
    if (!video.open) return fail(Failure::NoDisplay, video.whyNot);
    if (video.driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, video.driver);
    const WindowRules rules = RulesFor(kThisPlatform);
    if (rules.orientations) SDL_SetHint(SDL_HINT_ORIENTATIONS, rules.orientations);
    // Android's back key reaches the game as a key (it asks before quitting) instead of ending
    // the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(Failure::NoDisplay, SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (IsHeadlessDriver(driver) && !DriverRequested(driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(Failure::NoDisplay, std::string("only the video driver '") +
                                            (driver ? driver : "?") + "' is available");
    }
    if (options.videoStarted) options.videoStarted();

    // GL ES 3.0: what phones have (through EGL). On X11, SDL starts the driver through GLX
    // whatever is asked, so an ES context comes from GLX where it offers one (Mesa does), and
    // through EGL only where not; asking for EGL there would start the driver a second time.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<Window> w(new Window());
    w->rules_ = rules;
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (rules.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) return fail(Failure::NoDisplay, SDL_GetError());
    w->vsync_ = options.vsync;
    std::string noContext;
    if (!w->MakeContext(noContext)) return fail(Failure::NoContext, noContext);
    w->RefreshSize();
    return w;
}

bool Window::MakeContext(std::string& why) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        why = std::string("no OpenGL ES 3 context: ") + SDL_GetError();
        return false;
    }
    GlState::Forget();
    vsyncHonoured_ = SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) == 0 && vsync_;
    if (drawableWidth_ > 0) FenceFrameArea();
    return true;
}

bool Window::RecreateContext(std::string& why) {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (!MakeContext(why)) return false;
    contextReset_ = true;
    return true;
}

void Window::CheckContext() {
    // SDL on Android finds a lost context itself on resume: it makes a new one current and
    // reports the render device reset. That one is ours now.
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (current && current != context_) {
        context_ = current;
        GlState::Forget();
        FenceFrameArea();
        contextReset_ = true;
        Log::Warning("the GL context was replaced: every GPU resource is built again");
        return;
    }
    if (context_ && SDL_GL_MakeCurrent(window_, context_) == 0) return;
    std::string why;
    if (RecreateContext(why)) {
        Log::Warning("the GL context was lost: a new one is made and everything built again");
    } else {
        Log::Error("the GL context was lost and no new one came: " + why);
        quit_ = true;
    }
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    input_.SetSizes(windowWidth_, windowHeight_, drawableWidth_, drawableHeight_);
    area_ = GameArea(rules_, drawableWidth_, drawableHeight_);
    input_.SetOrigin(area_.x, area_.y);
    GlState::SetFrameOrigin(area_.x, area_.y);
    Screen::SetSize(area_.width, area_.height);
    FenceFrameArea();
    // SDL reports the density in window units; the interface is laid out in drawable pixels.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 &&
        windowWidth_ > 0) {
        dpi *= static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    }
    Screen::SetDpi(dpi);
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
                // On desktop, out of focus or minimised is in the background.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    AppLifecycle::EnterBackground();
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) AppLifecycle::EnterForeground();
                break;
            // A phone's home key, another app in front, the screen off.
            case SDL_APP_WILLENTERBACKGROUND:
                AppLifecycle::EnterBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                CheckContext();
                AppLifecycle::EnterForeground();
                break;
            // SDL's own renderer lost its device (and with it, on a phone, the GL context).
            case SDL_RENDER_DEVICE_RESET:
                CheckContext();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_q) quit_ = true;  // Escape pauses; Q quits
                input_.Handle(e);
                break;
            default:
                input_.Handle(e);
                break;
        }
    }
}

double Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0.0;
    return mode.refresh_rate;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
    if (Letterboxed()) FenceFrameArea();
}

bool Window::Letterboxed() const {
    return area_.width != drawableWidth_ || area_.height != drawableHeight_;
}

void Window::FenceFrameArea() {
    // The bars are cleared black on every new back buffer; the scissor keeps the game's own
    // clears (the sky) inside its area.
    GlState::Enable(GL_SCISSOR_TEST, false);
    if (!Letterboxed()) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(area_.x, area_.y, area_.width, area_.height);
    GlState::Enable(GL_SCISSOR_TEST, true);
}

}  // namespace engine::sdl
