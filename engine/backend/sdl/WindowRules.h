// WindowRules: what the window does differently on a phone and on a desktop, decided without SDL
// so that both platforms' rules are tested on either.
//
//   const WindowRules rules = RulesFor(kThisPlatform);
//   const VideoChoice video = ChooseVideo(kThisPlatform, std::getenv);
//   const FrameArea area = GameArea(rules, drawableWidth, drawableHeight);
#pragma once

#include <string>

namespace engine::sdl {

enum class WindowPlatform { Desktop, Android };

#ifdef __ANDROID__
inline constexpr WindowPlatform kThisPlatform = WindowPlatform::Android;
#else
inline constexpr WindowPlatform kThisPlatform = WindowPlatform::Desktop;
#endif

struct WindowRules {
    // A phone's window is the screen, held in portrait (SDL asks Android for any orientation a
    // resizable window can take, over the manifest's).
    bool resizable;
    const char* orientations;  // SDL's orientation hint, or nullptr to leave it alone
    // A desktop window of any shape shows the portrait game between bars, never stretched.
    bool letterboxToPortrait;
};

WindowRules RulesFor(WindowPlatform platform);

// Whether to start SDL's video, and with which driver.
struct VideoChoice {
    bool open = false;
    const char* driver = nullptr;  // the driver to ask SDL for; nullptr: SDL's own choice
    std::string whyNot;            // when !open
};

// Desktop: SDL_VIDEODRIVER decides when set; otherwise an X or Wayland display must be named,
// or there is nothing to draw to. Android always has its window. `env` reads a variable
// (std::getenv, or a test's table).
VideoChoice ChooseVideo(WindowPlatform platform, const char* (*env)(const char*));

// The part of the drawable the game draws to, in pixels from the bottom-left.
struct FrameArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameArea&) const = default;
};

// The width:height the game is laid out for.
inline constexpr int kPortraitWidth = 9, kPortraitHeight = 16;

// The whole drawable, but where the rules letterbox and the drawable is wider than portrait:
// then the centred portrait column of its full height.
FrameArea GameArea(const WindowRules& rules, int drawableWidth, int drawableHeight);

}  // namespace engine::sdl
