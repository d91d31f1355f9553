// The sky follows the distance driven: each stage's colour at its start, smooth blends between,
// the first again after the last, and the day begins again when the car is back at the start.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/presentation/DayPalette.h"

TEST(DayPalette, TheSkyFollowsTheDistanceDriven) {
    engine::Scene scene;
    engine::SceneObject& car = scene.CreateObject("Car");
    car.SetLocalPosition({0, 0, -35});
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    auto& palette = camera.sceneObject().AddComponent<DayPalette>();
    palette.camera = &camera;
    palette.traveller = &car;
    palette.metresPerStage = 100.0f;
    const engine::Color day{0.5f, 0.7f, 1.0f, 1}, dusk{1.0f, 0.5f, 0.3f, 1},
        night{0.1f, 0.1f, 0.3f, 1};
    palette.skies = {day, dusk, night};
    scene.RunFrame(1.0f / 60.0f);

    struct Case {
        float driven;
        engine::Color sky;
    };
    const Case cases[] = {
        {0, day},
        {100, dusk},
        {50, {0.75f, 0.6f, 0.65f, 1}},  // half way, where the eased blend is even
        {200, night},
        {300, day},  // round again
        {350, {0.75f, 0.6f, 0.65f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driven);
        car.SetLocalPosition({car.localPosition().x, car.localPosition().y, -35 + c.driven});
        scene.RunFrame(1.0f / 60.0f);
        EXPECT_NEAR(c.sky.r, camera.background.r, 1e-4f);
        EXPECT_NEAR(c.sky.g, camera.background.g, 1e-4f);
        EXPECT_NEAR(c.sky.b, camera.background.b, 1e-4f);
    }
    // A quarter of the way the blend has barely begun (eased), not a quarter done.
    EXPECT_LT(palette.SkyAt(25).r - day.r, 0.25f * (dusk.r - day.r));
    EXPECT_GT(palette.SkyAt(25).r, day.r);

    car.SetLocalPosition({car.localPosition().x, car.localPosition().y, -35});  // a new run
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(day, camera.background);
}

// The sunlight goes through its own colours at the sky's stages, and a palette without lights
// leaves the camera's light as the scene set it.
TEST(DayPalette, TheLightShiftsWithTheSky) {
    engine::Scene scene;
    engine::SceneObject& car = scene.CreateObject("Car");
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    auto& palette = camera.sceneObject().AddComponent<DayPalette>();
    palette.camera = &camera;
    palette.traveller = &car;
    palette.metresPerStage = 100.0f;
    const engine::Color day{0.5f, 0.7f, 1.0f, 1}, night{0.1f, 0.1f, 0.3f, 1};
    const engine::Color sun{1, 1, 1, 1}, moon{0.5f, 0.6f, 0.9f, 1};
    palette.skies = {day, night};
    palette.lights = {sun, moon};
    camera.lightColor = {0.3f, 0.3f, 0.3f, 1};
    scene.RunFrame(1.0f / 60.0f);

    struct Case {
        float driven;
        engine::Color sky, light;
    };
    const Case cases[] = {
        {0, day, sun},
        {100, night, moon},
        {50, {0.3f, 0.4f, 0.65f, 1}, {0.75f, 0.8f, 0.95f, 1}},
        {200, day, sun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driven);
        car.SetLocalPosition({car.localPosition().x, car.localPosition().y, c.driven});
        scene.RunFrame(1.0f / 60.0f);
        EXPECT_NEAR(c.sky.b, camera.background.b, 1e-4f);
        EXPECT_NEAR(c.light.r, camera.lightColor.r, 1e-4f);
        EXPECT_NEAR(c.light.g, camera.lightColor.g, 1e-4f);
        EXPECT_NEAR(c.light.b, camera.lightColor.b, 1e-4f);
    }

    palette.lights.clear();
    camera.lightColor = {0.3f, 0.3f, 0.3f, 1};
    car.SetLocalPosition({car.localPosition().x, car.localPosition().y, 100});
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(night, camera.background);
    EXPECT_EQ((engine::Color{0.3f, 0.3f, 0.3f, 1}), camera.lightColor);
}
