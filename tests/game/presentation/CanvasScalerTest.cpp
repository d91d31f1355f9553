#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/CanvasScaler.h"

namespace {

struct ScalerCase {
    const char* name;
    int width, height;
    float dpi;
    engine::RectInt safe;
    float scale;
    engine::Vector2 anchorMin, anchorMax;
};

class CanvasScalerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(); }
};

// A root canvas and the scaled content under it.
struct ScaledCanvas {
    engine::Scene scene;
    engine::SceneObject& canvasObject = scene.CreateObject("Canvas");
    engine::SceneObject& content = Content();
    engine::UITransform& t = *content.GetComponent<engine::UITransform>();
    CanvasScaler& scaler = content.AddComponent<CanvasScaler>();

    engine::SceneObject& Content() {
        canvasObject.AddComponent<engine::UITransform>();
        canvasObject.AddComponent<engine::Canvas>();
        auto& o = scene.CreateObject("Content", &canvasObject);
        o.AddComponent<engine::UITransform>();
        return o;
    }
};

TEST_F(CanvasScalerTest, FitsTheSafeAreaAndCapsThePhysicalSizeWhereTheDensityIsKnown) {
    const ScalerCase cases[] = {
        // Phones fit by their width whatever their density.
        {"420 dpi phone", 1080, 2400, 420.0f, {}, 2.0f, {0, 0}, {1, 1}},
        {"density unknown", 1080, 1920, 0.0f, {}, 2.0f, {0, 0}, {1, 1}},
        {"desktop window", 540, 960, 96.0f, {}, 1.0f, {0, 0}, {1, 1}},
        // A big screen of low density keeps a reference pixel at a monitor's pixel.
        {"portrait monitor", 1080, 1920, 96.0f, {}, 1.0f, {0, 0}, {1, 1}},
        {"tablet", 2048, 2732, 264.0f, {}, 2.75f, {0, 0}, {1, 1}},
        // A notch of 120 px at the top and a gesture bar of 48 px at the bottom.
        {"notch", 1080, 2400, 420.0f, {0, 48, 1080, 2232}, 2.0f, {0, 0.02f}, {1, 0.95f}},
        // A safe area outside the screen is clipped; an empty one is the whole screen.
        {"clipped", 1000, 2000, 0.0f, {-50, 1000, 2000, 5000}, 1000.0f / 960.0f, {0, 0.5f}, {1, 1}},
        {"empty", 1080, 1920, 0.0f, {10, 10, 0, 0}, 2.0f, {0, 0}, {1, 1}},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledCanvas ui;
        engine::SceneObject& content = ui.content;
        engine::UITransform& t = ui.t;
        engine::Screen::SetSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        engine::Screen::SetSafeArea(c.safe);
        ui.scaler.Apply();
        EXPECT_NEAR(content.localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(t.anchorMin.x, c.anchorMin.x, 1e-5f);
        EXPECT_NEAR(t.anchorMin.y, c.anchorMin.y, 1e-5f);
        EXPECT_NEAR(t.anchorMax.x, c.anchorMax.x, 1e-5f);
        EXPECT_NEAR(t.anchorMax.y, c.anchorMax.y, 1e-5f);
        // Covering the safe area exactly: its size in own units times the scale is the area's.
        const engine::RectInt area = engine::Screen::SafeArea();
        const float areaWidth = static_cast<float>(c.width) * (t.anchorMax.x - t.anchorMin.x);
        EXPECT_NEAR((areaWidth + t.sizeDelta.x) * c.scale, static_cast<float>(area.width), 0.01f);
    }
}

TEST_F(CanvasScalerTest, AResizeBetweenFramesIsLaidOutByTheNextFrame) {
    ScaledCanvas ui;
    engine::Scene& scene = ui.scene;
    engine::SceneObject& content = ui.content;
    engine::UITransform& t = ui.t;
    engine::Screen::SetSize(1080, 1920);
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(content.localScale().x, 2.0f);
    scene.RunFrame(1.0f / 60.0f);
    engine::Screen::SetSize(540, 960);
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(content.localScale().x, 1.0f);
    engine::Screen::SetSafeArea({0, 96, 540, 864});
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(t.anchorMin.y, 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(content.localScale().x, 0.9f);
}

TEST_F(CanvasScalerTest, ScreenDensityRejectsNonsenseAndResetForgetsIt) {
    engine::Screen::SetDpi(-3.0f);
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    engine::Screen::SetDpi(420.0f);
    engine::Screen::SetSafeArea({0, 10, 100, 100});
    engine::Screen::Reset();
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    EXPECT_EQ(engine::Screen::SafeArea(), (engine::RectInt{0, 0, engine::Screen::kDefaultWidth,
                                                           engine::Screen::kDefaultHeight}));
}

}  // namespace
