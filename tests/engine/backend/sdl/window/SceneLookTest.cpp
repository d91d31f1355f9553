// The scene's depth cues in a real GL context, read back from the frame: shadow-casting
// materials darken the ground under them in one draw however many there are, a far object
// fades into the sky, a road's painted pattern shows where it lies on the ground (however far
// down the track) and stays there as the camera moves on, and the light's colour tints what it
// lights. Each is compared with the same scene without the cue. Skipped without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/GpuStats.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/Window.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/SurfacePattern.h"

namespace {

using engine::Vector3;

class SceneLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window_ = engine::sdl::Window::Open({}, why);
        if (!window_) GTEST_SKIP() << "no window: " << why;
        ASSERT_TRUE(renderer_.Init(why)) << why;
        road_.color = {0.36f, 0.37f, 0.4f, 1};
        block_.color = {0.3f, 0.38f, 0.6f, 1};
        auto& cam = scene_.CreateObject("Camera");
        cam.SetLocalPosition({0, 8, -8});
        cam.SetLocalEulerAngles({20, 0, 0});
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->background = {0.56f, 0.76f, 0.95f, 1};
        camera_->farClip = 400;
        road_.pattern = &markings_;
        markings_.size = {12, 10};
        markings_.stripes = {{.centre = 4.5f, .width = 0.3f, .dash = 4, .gap = 6, .phase = 0}};
        roadObject_ = &Place("Road", {0, -0.05f, 20}, {12, 0.1f, 40}, road_);
        Place("Block A", {-3, 0.5f, 10}, {1, 1, 1}, block_);
        Place("Block B", {3, 0.5f, 14}, {1, 1, 1}, block_);
        Place("Far Block", {0, 3, 230}, {20, 6, 2}, block_);
        scene_.RunFrame(1.0f / 60.0f);
    }

    engine::SceneObject& Place(const char* name, Vector3 at, Vector3 size,
                               engine::Material& material) {
        auto& o = scene_.CreateObject(name);
        o.SetLocalPosition(at);
        o.SetLocalScale(size);
        o.AddComponent<engine::MeshFilter>().sharedMesh = &cube_;
        o.AddComponent<engine::MeshRenderer>().material = &material;
        return o;
    }

    // The colour drawn where a world point lands, after drawing the scene as it stands.
    struct Rgb {
        int r, g, b;
        int Sum() const { return r + g + b; }
    };
    Rgb At(Vector3 world) {
        const int w = engine::Screen::Width(), h = engine::Screen::Height();
        engine::sdl::GpuStats::Reset();
        renderer_.Draw(scene_, w, h);
        draws_ = engine::sdl::GpuStats::Frame().drawCalls;
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(engine::sdl::ReadFrame(w, h, rgba));
        const engine::Vector4 clip = camera_->ProjectionMatrix(static_cast<float>(w) / h) *
                                     camera_->ViewMatrix() * engine::Vector4(world, 1.0f);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * w);
        const int y = static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * h);  // rows run up
        if (x < 0 || x >= w || y < 0 || y >= h) {
            ADD_FAILURE() << "out of view";
            return {};
        }
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    engine::Scene scene_;
    std::unique_ptr<engine::sdl::Window> window_;
    engine::sdl::SceneRenderer renderer_;
    engine::Mesh cube_{"Cube"};
    engine::Material road_{"Road"}, block_{"Block"};
    engine::SurfacePattern markings_{"Markings"};
    engine::SceneObject* roadObject_ = nullptr;
    engine::Camera* camera_ = nullptr;
    int draws_ = 0;
};

TEST_F(SceneLook, ShadowsDarkenTheGroundInOneDraw) {
    // Just before block A's foot, on the camera's side, where its blob reaches past it.
    const Vector3 ground{-2.9f, 0, 9.4f};
    const Rgb lit = At(ground);
    const int without = draws_;
    block_.shadow = 0.5f;
    const Rgb shaded = At(ground);
    EXPECT_LT(shaded.Sum(), lit.Sum() * 0.85) << "the ground under the block is darker";
    EXPECT_GT(shaded.Sum(), lit.Sum() * 0.5) << "by at most the material's shadow, blended once";
    EXPECT_EQ(without + 1, draws_) << "one draw for both blocks' (and the far one's) shadows";
}

TEST_F(SceneLook, FarObjectsFadeIntoTheSky) {
    const Vector3 far{0, 3, 229};
    camera_->fogStart = 500;
    camera_->fogEnd = 600;
    const Rgb clear = At(far);
    camera_->fogStart = 35;
    camera_->fogEnd = 130;
    const Rgb fogged = At(far);
    const Rgb sky{static_cast<int>(0.56f * 255), static_cast<int>(0.76f * 255),
                  static_cast<int>(0.95f * 255)};
    EXPECT_GT(std::abs(clear.Sum() - sky.Sum()), 100) << "the block stands out without fog";
    EXPECT_NEAR(fogged.r, sky.r, 3);
    EXPECT_NEAR(fogged.g, sky.g, 3);
    EXPECT_NEAR(fogged.b, sky.b, 3);
}

TEST_F(SceneLook, RoadMarkingsLieOnTheGroundWhereverTheTrackIs) {
    // The lane line at x = 4.5 (clear of the blocks) is painted for 4 m of every 10 along z, from z
    // = 0.
    struct Case {
        const char* where;
        float z;  // the camera's and the road's distance down the track
    };
    const Case cases[] = {{"at the start", 0}, {"a kilometre on", 1005}, {"20 km on", 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        roadObject_->SetLocalPosition(
            {roadObject_->localPosition().x, roadObject_->localPosition().y, c.z + 20});
        camera_->sceneObject().SetLocalPosition({camera_->sceneObject().localPosition().x,
                                                 camera_->sceneObject().localPosition().y,
                                                 c.z - 8});
        scene_.RunFrame(1.0f / 60.0f);
        const float dash = 10 * std::ceil(c.z / 10) + 12;  // 2 m into a dash
        const Rgb painted = At({4.5f, 0, dash}), bare = At({1.5f, 0, dash}),
                  gap = At({4.5f, 0, dash + 5});
        EXPECT_GT(painted.Sum() - bare.Sum(), 200) << "the line stands out from the road";
        EXPECT_NEAR(gap.Sum(), bare.Sum(), 24) << "the gap between dashes is bare road";

        // Half a dash period on, the line is still where it lay on the ground, not where it was
        // on the screen.
        camera_->sceneObject().SetLocalPosition({camera_->sceneObject().localPosition().x,
                                                 camera_->sceneObject().localPosition().y,
                                                 camera_->sceneObject().localPosition().z + 5});
        scene_.RunFrame(1.0f / 60.0f);
        EXPECT_GT(At({4.5f, 0, dash}).Sum() - bare.Sum(), 200);
        EXPECT_NEAR(At({4.5f, 0, dash + 5}).Sum(), bare.Sum(), 24);
    }
}

TEST_F(SceneLook, PaintedSurfacesTakeOneDrawOfTheirOwn) {
    road_.pattern = {};
    At({0, 0, 10});
    const int plain = draws_;
    road_.pattern = &markings_;
    Place("Road 2", {0, -0.05f, 60}, {12, 0.1f, 40}, road_);
    Place("Road 3", {0, -0.05f, 100}, {12, 0.1f, 40}, road_);
    scene_.RunFrame(1.0f / 60.0f);
    At({0, 0, 10});
    EXPECT_EQ(plain + 1, draws_) << "all the painted road in one more draw";
}

TEST_F(SceneLook, TheLightsColourTintsWhatItLights) {
    const Vector3 top{-3, 1, 10};  // block A's lit top
    const Rgb white = At(top);
    camera_->lightColor = {1, 0.5f, 0.25f, 1};
    const Rgb warm = At(top);
    EXPECT_NEAR(warm.r, white.r, 2);
    EXPECT_NEAR(warm.g, white.g * 0.5, 3);
    EXPECT_NEAR(warm.b, white.b * 0.25, 3);
}

}  // namespace
