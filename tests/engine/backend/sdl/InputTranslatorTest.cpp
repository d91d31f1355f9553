// Pointer positions reach the game in its own pixels: a letterboxed game's origin is the corner
// of its column, not of the window, and a window scaled to its drawable (high density) is
// scaled back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/sdl/InputTranslator.h"
#include "engine/input/InputSystem.h"

namespace {

TEST(InputTranslator, AClickIsReportedFromTheGameAreasCorner) {
    struct Case {
        int windowWidth, windowHeight, drawableWidth, drawableHeight, originX;
        int clickX, clickY;
        float gameX, gameY;
    } cases[] = {
        {540, 960, 540, 960, 0, 100, 960 - 200, 100, 200},        // the whole window is the game
        {960, 540, 960, 540, 328, 328 + 76, 270, 76, 270},        // a quarter into the column
        {480, 270, 960, 540, 328, (328 + 76) / 2, 135, 76, 270},  // half-size window units
    };
    for (const Case& c : cases) {
        engine::InputSystem::Reset();
        engine::sdl::InputTranslator input;
        input.SetSizes(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        input.SetOrigin(c.originX, 0);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = c.clickX;
        down.button.y = c.clickY;
        input.Handle(down);
        engine::InputSystem::Update();
        const engine::Vector2 at = engine::InputSystem::touchscreen().position();
        EXPECT_FLOAT_EQ(at.x, c.gameX) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_FLOAT_EQ(at.y, c.gameY) << c.windowWidth << "x" << c.windowHeight;
    }
}

}  // namespace
