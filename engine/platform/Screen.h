// Screen: the size in pixels of the screen (or window) the game draws to, its density and the
// part of it clear of notches, rounded corners and system bars (the safe area).
//
//   bool rightHalf = touchX > engine::Screen::Width() / 2;
//   engine::Screen::SetSize(1280, 720);   // the backend, on start and resize; tests
//   engine::Screen::SetDpi(420);          // the backend, from the display
//   engine::Screen::SetSafeArea({0, 96, 1080, 2208});
//
// Until a backend sets them, the size is the game's portrait default of 1080 x 1920, the
// density is unknown (0) and the safe area is the whole screen. The safe area is measured like
// the interface: from the bottom-left corner. Main thread only.
#pragma once

#include "engine/math/RectInt.h"

namespace engine {

// The screen's edges covered by notches, rounded corners and system bars, in pixels.
struct ScreenInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The part of a width x height screen inside the insets, from the bottom-left corner; empty
// when the insets leave nothing.
RectInt AreaInside(int width, int height, ScreenInsets insets);

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // Also makes the safe area the whole screen until the backend says otherwise.
    static void SetSize(int width, int height);
    // Dots per inch; 0 when the display does not say.
    static float Dpi();
    static void SetDpi(float dpi);
    // The area set with SetSafeArea, else the screen less the platform's insets (Android: the
    // activity's window insets; desktop: none). Clipped to the screen; an empty area counts as
    // the whole screen.
    static RectInt SafeArea();
    static void SetSafeArea(RectInt area);
    // Back to the default size, unknown density and the whole screen as safe area.
    static void Reset();
};

}  // namespace engine
