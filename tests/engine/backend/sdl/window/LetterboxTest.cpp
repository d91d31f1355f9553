// A landscape desktop window shows the portrait game in a centred column between black bars,
// never stretched: the game is laid out for the column and draws only inside it (a click is
// reported from the column's corner: InputTranslatorTest). Runs in a real window (under a virtual
// display in the suite); skipped without one. The whole window is written to letterbox.png in the
// test data folder.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/Screen.h"
#include "tests/support/DataDir.h"

namespace {

using engine::sdl::Window;

// The drawable as it shows, RGBA rows bottom-up.
std::vector<unsigned char> WholeDrawable(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(Letterbox, ALandscapeWindowShowsThePortraitGameBetweenBlackBars) {
    const char* buildData = std::getenv("SKIDWAY_DATA_DIR");
    const std::filesystem::path shot =
        (buildData ? std::filesystem::path(buildData) : std::filesystem::temp_directory_path()) /
        "letterbox.png";
    test::ScopedDataDir data;
    std::string why;
    engine::sdl::WindowOptions options;
    options.width = 960;
    options.height = 540;
    std::unique_ptr<Window> window = Window::Open(options, why);
    if (!window) GTEST_SKIP() << "no window: " << why;
    const int w = window->DrawableWidth(), h = window->DrawableHeight();
    ASSERT_GT(w, h) << "the display did not give a landscape window";
    const engine::sdl::FrameArea area = window->GameFrame();
    EXPECT_EQ(area.height, h);
    EXPECT_NEAR(static_cast<double>(area.width) / area.height, 9.0 / 16.0, 0.01);
    EXPECT_EQ(area.x, (w - area.width) / 2);
    EXPECT_EQ(engine::Screen::Width(), area.width) << "the interface is laid out for the column";
    EXPECT_EQ(engine::Screen::Height(), area.height);

    engine::sdl::FrameRenderer frame;
    ASSERT_TRUE(frame.Init(engine::sdl::TextRenderer::kInterfaceFont, 96, why)) << why;
    AppOptions appOptions;
    appOptions.autoplay = true;
    appOptions.fixedDt = true;
    appOptions.seed = 5;
    GameApp app(appOptions);
    // Two frames presented, so both of the window's buffers have had their bars cleared.
    for (int i = 0; i < 60; ++i) {
        app.RunFrame(AppOptions::kFixedDt);
        if (i >= 58) {
            frame.Draw(app.scene(), engine::Screen::Width(), engine::Screen::Height());
            if (i == 59) break;
            window->Present();
        }
    }
    const std::vector<unsigned char> rgba = WholeDrawable(w, h);
    auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    size_t litInBars = 0, litInColumn = 0;
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w; x += 4) {
            const unsigned char* p = pixel(x, y);
            const bool lit = p[0] > 8 || p[1] > 8 || p[2] > 8;
            const bool inColumn = x >= area.x && x < area.x + area.width;
            (inColumn ? litInColumn : litInBars) += lit;
        }
    }
    EXPECT_EQ(litInBars, 0u) << "the bars must be black: nothing drawn outside the column";
    EXPECT_GT(litInColumn, static_cast<size_t>(area.width / 4) * (h / 4) / 2)
        << "the game fills its column";

    std::vector<unsigned char> topDown(rgba.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(pixel(0, h - 1 - y), static_cast<size_t>(w) * 4, &topDown[y * w * 4ul]);
    stbi_write_png(shot.c_str(), w, h, 4, topDown.data(), w * 4);
    window->Present();
}

}  // namespace
