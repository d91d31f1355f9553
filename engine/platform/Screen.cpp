/*
 * Holds the screen's size, density and safe area in file-level variables that the backend sets and
 * the game reads. The safe area is worked out on each request, so it follows the current size and
 * platform insets.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = 0.0f;
RectInt g_safe;  // empty: the whole screen
}  // namespace

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
    // An area measured for the old size may not fit the new one, so SetSafeArea must come after
    // SetSize.
    g_safe = {};
}

float Screen::Dpi() {
    return g_dpi;
}

void Screen::SetDpi(float dpi) {
    g_dpi = dpi > 0.0f ? dpi : 0.0f;  // NaN and nonsense read as unknown
}

// Negative insets count as 0. With 1080 x 1920, top 96 and bottom 48, y runs from 48 to 1824,
// giving {0, 48, 1080, 1776}.
RectInt AreaInside(int width, int height, ScreenInsets insets) {
    const int x0 = std::max(insets.left, 0), y0 = std::max(insets.bottom, 0);
    const int x1 = width - std::max(insets.right, 0), y1 = height - std::max(insets.top, 0);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt Screen::SafeArea() {
    const bool set = g_safe.width > 0 && g_safe.height > 0;
    const RectInt safe = set ? g_safe : AreaInside(g_width, g_height, platform::SafeAreaInsets());
    // An area {0, 96, 1080, 2208} on a 1080 x 1920 screen has its top cut from 2304 to 1920,
    // leaving a height of 1824.
    const int x0 = std::clamp(safe.x, 0, g_width), y0 = std::clamp(safe.y, 0, g_height);
    const int x1 = std::clamp(safe.x + safe.width, x0, g_width);
    const int y1 = std::clamp(safe.y + safe.height, y0, g_height);
    if (x1 == x0 || y1 == y0) return {0, 0, g_width, g_height};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(RectInt area) {
    g_safe = area;
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight);
    g_dpi = 0.0f;
}

}  // namespace engine
