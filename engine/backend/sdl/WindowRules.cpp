#include "engine/backend/sdl/WindowRules.h"

namespace engine::sdl {

namespace {

bool Set(const char* (*env)(const char*), const char* name) {
    const char* value = env(name);
    return value && *value;
}

}  // namespace

WindowRules RulesFor(WindowPlatform platform) {
    if (platform == WindowPlatform::Android) return {false, "Portrait", false};
    return {true, nullptr, true};
}

VideoChoice ChooseVideo(WindowPlatform platform, const char* (*env)(const char*)) {
    if (platform == WindowPlatform::Android || Set(env, "SDL_VIDEODRIVER"))
        return {true, nullptr, {}};
    // Without an X or Wayland display there is nothing to probe (and the probing prints noise);
    // other drivers, such as kmsdrm on a console, are there for SDL_VIDEODRIVER to ask for.
    const bool x11 = Set(env, "DISPLAY"), wayland = Set(env, "WAYLAND_DISPLAY");
    if (!x11 && !wayland) return {false, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
    return {true, wayland ? nullptr : "x11", {}};
}

FrameArea GameArea(const WindowRules& rules, int drawableWidth, int drawableHeight) {
    const FrameArea whole{0, 0, drawableWidth, drawableHeight};
    if (!rules.letterboxToPortrait ||
        drawableWidth * kPortraitHeight <= drawableHeight * kPortraitWidth) {
        return whole;
    }
    const int width = (drawableHeight * kPortraitWidth + kPortraitHeight / 2) / kPortraitHeight;
    return {(drawableWidth - width) / 2, 0, width, drawableHeight};
}

}  // namespace engine::sdl
