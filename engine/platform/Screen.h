// Screen: the size in pixels of the screen (or window) the game draws to.
//
//   bool rightHalf = touchX > engine::Screen::Width() / 2;
//   engine::Screen::SetSize(1280, 720);   // the backend, on start and resize; tests
//
// Until a backend sets it, the size is the game's portrait default of 1080 x 1920.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // Back to the default size.
    static void Reset();
};

}  // namespace engine
