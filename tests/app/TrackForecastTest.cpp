/*
 * Checks the track forecast against the moving obstacles themselves. For each section, plain and
 * mirrored, it lays the section in a new scene, reads two forecasts at one moment, then runs the
 * scene on and compares the colliders' real boxes with what was forecast. The forecasts are not
 * read again, so any drift between prediction and movement shows up.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "app/TrackForecast.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Forecast steps are longer than frames: 0.5 s is 25 steps but 30 frames, so the two meet exactly
// every 5 steps or 6 frames.
constexpr float kStep = 0.02f;

engine::Aabb BoxNow(const engine::SceneObject& piece) {
    return engine::AabbOf(piece.GetComponent<engine::Collider>()->WorldShapeNow());
}

void ExpectNear(const engine::Aabb& a, const engine::Aabb& b, float within) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.min[i], b.min[i], within);
        EXPECT_NEAR(a.max[i], b.max[i], within);
    }
}

// The slack of 1 mm keeps rounding from failing a pose that lies right at the edge of the sweep.
bool Holds(const engine::Aabb& outer, const engine::Aabb& inner) {
    constexpr float kSlack = 1e-3f;
    for (int i = 0; i < 3; ++i) {
        if (inner.min[i] < outer.min[i] - kSlack || inner.max[i] > outer.max[i] + kSlack)
            return false;
    }
    return true;
}

}  // namespace

// A good pilot's forecast of a slider or a swinging arm is where the mover really is, step after
// step, plain and mirrored; a pilot that does not read the phase gets a box over the whole
// sweep, which holds every pose the mover takes.
TEST(TrackForecast, AMoversForecastIsWhereItGoesAndItsSweepHoldsEveryPose) {
    test::ScopedDataDir data;
    for (const char* name : {"Slider", "Swing Arm", "Crossfire"}) {
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::string(name) + (mirrored ? " mirrored" : ""));
            const auto* section = GameContent().Get<engine::Template>(name);
            ASSERT_NE(section, nullptr);
            engine::Scene scene;
            auto& track = scene.CreateObject("Track").AddComponent<SectionManager>();
            engine::SceneObject& laid = scene.Instantiate(*section, {0, 0, 40}, engine::kIdentity);
            if (mirrored) laid.SetLocalScale({-1, laid.localScale().y, laid.localScale().z});
            // Registered by hand, since the forecast is given the track and not the section.
            track.spawnedSections.emplace_back(laid.GetComponent<TrackSection>());
            for (int i = 0; i < 37; ++i)  // some way into the movers' cycles
                scene.RunFrame(kFrame);

            TrackForecast ahead, sweep;
            ahead.Read(track, 20.0f, 80.0f, {.steps = 100, .step = kStep, .phase = true});
            sweep.Read(track, 20.0f, 80.0f, {.steps = 100, .step = kStep, .phase = false});
            // The loop below pairs the two forecasts by index, so they must list the same pieces.
            ASSERT_EQ(ahead.hazards.size(), sweep.hazards.size());
            int movers = 0;
            for (const Hazard& h : ahead.hazards)
                movers += h.future.empty() ? 0 : 1;
            // A hazard with no future is skipped below, so without a mover the test would pass
            // while checking nothing.
            ASSERT_GT(movers, 0);

            // 480 frames are 8 s, while the forecast's 100 steps cover 2 s: the sweep must go on
            // holding the mover long after the stepwise forecast has ended.
            for (int frame = 1; frame <= 480; ++frame) {
                scene.RunFrame(kFrame);
                const bool due = frame % 30 == 0 && frame <= 120;  // steps 25, 50, 75, 100
                for (size_t i = 0; i < ahead.hazards.size(); ++i) {
                    const Hazard& h = ahead.hazards[i];
                    if (h.future.empty()) continue;
                    const engine::Aabb now = BoxNow(*h.piece);
                    EXPECT_TRUE(Holds(sweep.hazards[i].box, now)) << "frame " << frame;
                    if (due) {
                        SCOPED_TRACE(fmt::format("frame {} {}", frame, h.piece->Name()));
                        // Turns frames into steps: frame 30 gives 150 / 6 = 25, and 25 * 0.02 s =
                        // 30 / 60 s. The division is exact because due frames are multiples of 30.
                        ExpectNear(h.BoxAt(frame * 5 / 6), now, 0.02f);
                    }
                }
            }
        }
    }
}
