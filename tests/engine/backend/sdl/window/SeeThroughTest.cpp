// A see-through material (colour alpha below 1, the daily ghost's paint) is blended over what
// is behind it, in one more draw for its shape, and an opaque one still hides it. Runs in a
// real window (under a virtual display in the suite); skipped without one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshComponents.h"

namespace {

using engine::sdl::GpuStats;

class SeeThrough : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = engine::sdl::Window::Open({}, why);
        if (!window_) GTEST_SKIP() << "no window: " << why;
        ASSERT_TRUE(renderer_.Init(why)) << why;
        auto& cam = scene_.CreateObject("Camera").AddComponent<engine::Camera>();
        cam.background = {0, 0, 0, 1};
        cam.sceneObject().SetPosition({0, 0, -10});
        renderer_.settings.ambient = 1.0f;  // flat colours, whatever the light
        Box("Behind", red_, {0, 0, 2});
        Box("In Front", front_, {0, 0, 0});
        red_.color = {1, 0, 0, 1};
    }
    void Box(const char* name, engine::Material& paint, engine::Vector3 at) {
        engine::SceneObject& o = scene_.CreateObject(name);
        o.SetPosition(at);
        o.SetLocalScale(engine::Vector3(2.0f));
        o.AddComponent<engine::MeshFilter>();
        o.AddComponent<engine::MeshRenderer>().material = &paint;
    }
    // The draws the scene took and the colour at the window's centre.
    std::pair<int, std::array<int, 3>> Draw() {
        const int w = 64, h = 64;
        GpuStats::Reset();
        renderer_.Draw(scene_, w, h);
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(engine::sdl::ReadFrame(w, h, rgba));
        const size_t centre = (static_cast<size_t>(h / 2) * w + w / 2) * 4;
        return {GpuStats::Frame().drawCalls, {rgba[centre], rgba[centre + 1], rgba[centre + 2]}};
    }

    std::unique_ptr<engine::sdl::Window> window_;
    engine::sdl::SceneRenderer renderer_;
    engine::Scene scene_;
    engine::Material red_, front_;
};

TEST_F(SeeThrough, ASeeThroughPaintBlendsInOneMoreDrawAndAnOpaqueOneHides) {
    front_.color = {0, 0, 1, 1};
    const auto [opaqueDraws, opaque] = Draw();
    EXPECT_EQ(opaqueDraws, 1) << "two boxes, one draw";
    EXPECT_LT(opaque[0], 10) << "the red box is hidden";
    EXPECT_GT(opaque[2], 240);

    front_.color = {0, 0, 1, 0.5f};
    const auto [blendedDraws, blended] = Draw();
    EXPECT_EQ(blendedDraws, opaqueDraws + 1);
    // Both faces of the box are drawn (mirrored sections need them), so the red behind shows
    // through two layers of half blue: a quarter of it.
    EXPECT_NEAR(blended[0], 64, 8) << "the red behind shows through";
    EXPECT_NEAR(blended[2], 191, 8);
}

}  // namespace
