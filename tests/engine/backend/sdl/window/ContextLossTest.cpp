// The GL context lost in the middle of a run (what a phone does to an app in the background):
// every GPU resource is built again on the new context and the frame looks as it did. Runs in a
// real window (under a virtual display in the suite); skipped without one. The second test plays
// SDL's part on Android, which replaces a lost context itself and reports the device reset, so it
// includes SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/backend/sdl/FrameRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/Window.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "tests/support/DataDir.h"

namespace {

using engine::sdl::FrameRenderer;
using engine::sdl::Window;

class ContextLoss : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = Window::Open({}, why);
        if (!window_) GTEST_SKIP() << "no window: " << why;
        ASSERT_TRUE(frame_.Init(engine::sdl::TextRenderer::kInterfaceFont, 96, why)) << why;
        AppOptions options;
        options.autoplay = true;
        options.fixedDt = true;
        options.seed = 5;
        app_ = std::make_unique<GameApp>(options);
        // Mid-run: the track, the car, its trails and the interface are all on screen.
        for (int i = 0; i < 150; ++i)
            app_->RunFrame(AppOptions::kFixedDt);
    }

    // The scene as it stands (no frame runs between two calls), drawn and read back.
    std::vector<unsigned char> Picture() {
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        frame_.Draw(app_->scene(), w, h);
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(engine::sdl::ReadFrame(w, h, rgba));
        return rgba;
    }

    static size_t PixelsThatDiffer(const std::vector<unsigned char>& a,
                                   const std::vector<unsigned char>& b) {
        if (a.size() != b.size()) return a.size() / 4 + 1;
        size_t n = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }

    test::ScopedDataDir data_;
    std::unique_ptr<Window> window_;
    FrameRenderer frame_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(ContextLoss, ANewContextGetsEveryResourceBackAndTheSamePicture) {
    const std::vector<unsigned char> before = Picture();
    ASSERT_FALSE(before.empty());

    std::string why;
    ASSERT_TRUE(window_->RecreateContext(why)) << why;
    EXPECT_TRUE(window_->TakeContextReset());
    EXPECT_FALSE(window_->TakeContextReset()) << "said once";
    // The old names mean nothing on the new context: without the rebuild the frame is wrong.
    EXPECT_GT(PixelsThatDiffer(Picture(), before), 0u);

    ASSERT_TRUE(frame_.RecreateGpuResources(why)) << why;
    EXPECT_EQ(PixelsThatDiffer(Picture(), before), 0u);

    // And the run goes on drawing.
    app_->RunFrame(AppOptions::kFixedDt);
    const std::vector<unsigned char> next = Picture();
    EXPECT_EQ(next.size(), before.size());
}

TEST_F(ContextLoss, TheWindowAdoptsTheContextSdlMadeOnADeviceResetAndKeepsAWorkingOne) {
    const std::vector<unsigned char> before = Picture();

    // Back in the foreground with the context intact: nothing to rebuild.
    SDL_Event event{};
    event.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    window_->PumpEvents();
    EXPECT_FALSE(window_->TakeContextReset());

    // What SDL does on Android when the context did not survive: a new one, made current, and
    // the render device reported reset.
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_GLContext lost = SDL_GL_GetCurrentContext();
    SDL_GLContext replacement = SDL_GL_CreateContext(sdlWindow);
    ASSERT_NE(replacement, nullptr) << SDL_GetError();
    SDL_GL_DeleteContext(lost);
    ASSERT_EQ(SDL_GL_MakeCurrent(sdlWindow, replacement), 0);
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
    window_->PumpEvents();
    ASSERT_TRUE(window_->TakeContextReset());

    std::string why;
    ASSERT_TRUE(frame_.RecreateGpuResources(why)) << why;
    EXPECT_EQ(PixelsThatDiffer(Picture(), before), 0u);
}

}  // namespace
