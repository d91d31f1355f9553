// The window's platform rules, for both platforms on any machine: a phone's window opens with no
// display variable at all (SDL's activity is the display), holds portrait and cannot be resized;
// a desktop needs a display and letterboxes a wide window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/backend/sdl/WindowRules.h"

namespace {

using engine::sdl::ChooseVideo;
using engine::sdl::FrameArea;
using engine::sdl::GameArea;
using engine::sdl::RulesFor;
using engine::sdl::WindowPlatform;

// The environment a case runs in: "NAME=value" pairs, one of each at most.
const char* const* g_env = nullptr;

const char* FakeEnv(const char* name) {
    for (const char* const* e = g_env; *e; ++e) {
        const size_t n = std::strlen(name);
        if (std::strncmp(*e, name, n) == 0 && (*e)[n] == '=') return *e + n + 1;
    }
    return nullptr;
}

TEST(WindowRules, WhoOpensTheVideoAndWithWhichDriver) {
    const char* const none[] = {nullptr};
    const char* const emptyDisplay[] = {"DISPLAY=", nullptr};
    const char* const x11[] = {"DISPLAY=:1", nullptr};
    const char* const wayland[] = {"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1", nullptr};
    const char* const asked[] = {"SDL_VIDEODRIVER=kmsdrm", nullptr};
    struct Case {
        WindowPlatform platform;
        const char* const* env;
        bool open;
        const char* driver;
    } cases[] = {
        {WindowPlatform::Android, none, true, nullptr},
        {WindowPlatform::Android, emptyDisplay, true, nullptr},
        {WindowPlatform::Desktop, none, false, nullptr},
        {WindowPlatform::Desktop, emptyDisplay, false, nullptr},
        {WindowPlatform::Desktop, x11, true, "x11"},
        {WindowPlatform::Desktop, wayland, true, nullptr},
        {WindowPlatform::Desktop, asked, true, nullptr},
    };
    for (const Case& c : cases) {
        g_env = c.env;
        const auto choice = ChooseVideo(c.platform, FakeEnv);
        const std::string where =
            (c.platform == WindowPlatform::Android ? "android " : "desktop ") +
            std::string(c.env[0] ? c.env[0] : "(no variables)");
        EXPECT_EQ(choice.open, c.open) << where;
        EXPECT_STREQ(choice.driver, c.driver) << where;
        EXPECT_EQ(choice.whyNot.empty(), c.open) << where;
    }
}

TEST(WindowRules, APhoneHoldsPortraitAndADesktopWindowResizes) {
    const auto phone = RulesFor(WindowPlatform::Android);
    EXPECT_FALSE(phone.resizable);
    EXPECT_STREQ(phone.orientations, "Portrait");
    EXPECT_FALSE(phone.letterboxToPortrait);
    const auto desktop = RulesFor(WindowPlatform::Desktop);
    EXPECT_TRUE(desktop.resizable);
    EXPECT_EQ(desktop.orientations, nullptr);
    EXPECT_TRUE(desktop.letterboxToPortrait);
}

TEST(WindowRules, AWideDesktopWindowShowsThePortraitGameBetweenBars) {
    const auto desktop = RulesFor(WindowPlatform::Desktop);
    const auto phone = RulesFor(WindowPlatform::Android);
    struct Case {
        bool onPhone;
        int width, height;
        FrameArea area;
    } cases[] = {
        {false, 540, 960, {0, 0, 540, 960}},    // portrait as laid out
        {false, 960, 540, {328, 0, 304, 540}},  // landscape: a centred column
        {false, 1920, 1080, {656, 0, 608, 1080}},
        {false, 1080, 2400, {0, 0, 1080, 2400}},  // taller than 9:16 fills the window
        {false, 961, 540, {328, 0, 304, 540}},    // the odd pixel of bar goes right
        {true, 2400, 1080, {0, 0, 2400, 1080}},   // the phone's screen is always all the game's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameArea(c.onPhone ? phone : desktop, c.width, c.height), c.area)
            << c.width << "x" << c.height;
    }
}

}  // namespace
