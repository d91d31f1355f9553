/*
 * Drives a trail along +z in equal steps and checks which points it keeps, when they expire and
 * how they become ribbon strips. Skid owns the scene and runs its frames; the trail gathers points
 * during those frames, so the tests look at it after Drive or Wait. Build then turns the live
 * points into vertices and strips at the current engine time.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace {
// A trail on an object moved 0.25 units along +z every 0.125 s frame.
struct Skid {
    engine::Scene scene;
    engine::SceneObject* object = nullptr;
    engine::TrailRenderer* trail = nullptr;
    Skid() {
        scene.BeginLoad();
        object = &scene.CreateObject("Wheel");
        trail = &object->AddComponent<engine::TrailRenderer>();
        trail->time = 1;
        trail->width = 2;
        trail->minVertexDistance = 1;
        scene.EndLoad();
    }
    // Moves the object before running the frame, so the trail sees the new position in that same
    // frame. After n frames from the start z is 0.25 * n.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            object->SetLocalPosition({object->localPosition().x, object->localPosition().y,
                                      object->localPosition().z + 0.25f});
            scene.RunFrame(0.125f);
        }
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i)
            scene.RunFrame(0.125f);
    }
    struct Ribbon {
        std::vector<engine::TrailRenderer::RibbonVertex> vertices;
        std::vector<engine::TrailRenderer::RibbonStrip> strips;
    };
    Ribbon Build() const {
        Ribbon r;
        trail->AppendRibbon(engine::Time::Now(), r.vertices, r.strips);
        return r;
    }
};
}  // namespace

TEST(TrailRenderer, KeepsAPointPerStepWithTheNewestFollowingTheObject) {
    Skid s;
    s.Drive(4);  // z 0.25 .. 1.0
    ASSERT_EQ(s.trail->pointCount(), 2);
    EXPECT_FLOAT_EQ(s.trail->PointAt(0).position.z, 0.25f);
    EXPECT_FLOAT_EQ(s.trail->PointAt(1).position.z, 1.0f);
    s.Drive(3);  // a full step from 0.25 at 1.25 starts a point, which then follows to 1.75
    ASSERT_EQ(s.trail->pointCount(), 3);
    EXPECT_FLOAT_EQ(s.trail->PointAt(1).position.z, 1.0f);
    EXPECT_FLOAT_EQ(s.trail->PointAt(2).position.z, 1.75f);
}

TEST(TrailRenderer, PointsRunOutTheirTimeAfterEmissionStops) {
    Skid s;
    s.Drive(8);
    s.trail->emitting = false;
    s.Wait(4);  // 0.5 s: the newest points are still young
    EXPECT_GT(s.trail->pointCount(), 0);
    s.Wait(4);  // 1 s after the last point
    EXPECT_EQ(s.trail->pointCount(), 0);
}

TEST(TrailRenderer, ARibbonIsTwoVerticesPerPointAcrossThePathFadingWithAge) {
    Skid s;
    // 12 frames last 1.5 s against a lifetime of 1 s, so the first point has already expired and
    // the strip has to match the points still alive.
    s.Drive(12);
    const Skid::Ribbon r = s.Build();
    ASSERT_EQ(r.strips.size(), 1u);
    ASSERT_EQ(r.strips[0].count, 2 * s.trail->pointCount());
    ASSERT_EQ(r.vertices.size(), static_cast<size_t>(r.strips[0].count));
    for (size_t i = 0; i < r.vertices.size(); i += 2) {
        // Width 2 across a path along +z.
        EXPECT_NEAR(r.vertices[i].position.x, -1.0f, 1e-5f);
        EXPECT_NEAR(r.vertices[i + 1].position.x, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(r.vertices[i].position.z, r.vertices[i + 1].position.z);
    }
    // Vertices run from the oldest point to the newest, so the front is the more faded end.
    EXPECT_LT(r.vertices.front().color.a, r.vertices.back().color.a);
    EXPECT_FLOAT_EQ(r.vertices.back().color.a, 1.0f);
}

TEST(TrailRenderer, EmittingAgainStartsASeparateStrip) {
    Skid s;
    // 10 s outlasts the 12 driven frames (1.5 s), so no point expires and both strips are still
    // there to count.
    s.trail->time = 10;
    s.Drive(4);
    s.trail->emitting = false;
    s.Drive(4);  // moved on without marking the road
    s.trail->emitting = true;
    s.Drive(4);
    const Skid::Ribbon r = s.Build();
    ASSERT_EQ(r.strips.size(), 2u);
    // The first strip ends by z = 1.0 and the second starts past 2.0, so 1.5 lies in the unmarked
    // gap.
    EXPECT_LT(r.vertices[static_cast<size_t>(r.strips[0].count - 1)].position.z, 1.5f);
    EXPECT_GT(r.vertices[static_cast<size_t>(r.strips[1].first)].position.z, 1.5f);
}

TEST(TrailRenderer, AFullRingDropsTheOldestPoints) {
    Skid s;
    s.trail->time = 1000;
    // The step is below the 0.25 moved per frame, so each frame adds a point.
    s.trail->minVertexDistance = 0.1f;
    s.Drive(engine::TrailRenderer::kCapacity + 10);
    EXPECT_EQ(s.trail->pointCount(), engine::TrailRenderer::kCapacity);
    // Ten more frames than slots push out the points of frames 1 to 10. The oldest one left is
    // from frame 11.
    EXPECT_FLOAT_EQ(s.trail->PointAt(0).position.z, 11 * 0.25f);
}
