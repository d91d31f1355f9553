#include "engine/platform/Screen.h"

#include <algorithm>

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
    g_safe = {};
}

float Screen::Dpi() {
    return g_dpi;
}

void Screen::SetDpi(float dpi) {
    g_dpi = dpi > 0.0f ? dpi : 0.0f;  // NaN and nonsense read as unknown
}

RectInt Screen::SafeArea() {
    const int x0 = std::clamp(g_safe.x, 0, g_width), y0 = std::clamp(g_safe.y, 0, g_height);
    const int x1 = std::clamp(g_safe.x + g_safe.width, x0, g_width);
    const int y1 = std::clamp(g_safe.y + g_safe.height, y0, g_height);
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
