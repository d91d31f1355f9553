#include "engine/platform/Screen.h"

namespace engine {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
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
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight);
}

}  // namespace engine
