/*
 * Drives ObstacleMoveBehaviour through whole scene frames and checks where the mover stands, which
 * waypoint it heads for and what it logs. The fixture builds a mover from a template with the
 * settings a test supplies, then the test steps the scene with a fixed frame time. Steps of 0.25 s
 * at speed 1 or 2 give distances that floats hold exactly, which lets many positions be compared
 * with plain equality. GameManager::OnGameEnd is a static event shared by the whole process, so a
 * mover must leave it when it is disabled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "game/run/GameManager.h"
#include "game/track/ObstacleMoveBehaviour.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Path = WayPointList;

struct TrackMover : ::testing::Test {
    engine::Scene scene;

    // A mover instantiated from a template at `start`, as a section's child would be.
    ObstacleMoveBehaviour& Make(Vector3 start,
                                const std::function<void(ObstacleMoveBehaviour&)>& f) {
        // The template lives only for this call, while the instance belongs to the scene, so the
        // returned reference is good until the object is destroyed. The callback runs on the
        // template's component before instantiation, so its settings are already there when the
        // instance starts up. It is also finished before Make returns, which is why callers may
        // capture locals by reference.
        engine::Template t("Mover");
        f(t.Root().AddComponent<ObstacleMoveBehaviour>());
        SceneObject& o = scene.Instantiate(t, start, engine::kIdentity);
        return *o.GetComponent<ObstacleMoveBehaviour>();
    }
    // The waypoints the object stands on, in the order it reaches them, over `frames` frames.
    std::vector<int> Visits(ObstacleMoveBehaviour& m, int frames, float dt) {
        std::vector<int> visits;
        for (int f = 0; f < frames; ++f) {
            scene.RunFrame(dt);
            for (int i = 0; i < static_cast<int>(m.WayPoints().size()); ++i) {
                // Exact equality works because the mover lands on a waypoint instead of stepping
                // past it. Frames spent between waypoints add nothing, and standing on the same
                // one for several frames counts once.
                const bool on = m.sceneObject().localPosition() == m.WayPoints()[i];
                if (on && (visits.empty() || visits.back() != i)) visits.push_back(i);
            }
        }
        return visits;
    }
};

}  // namespace

TEST_F(TrackMover, VisitingOrderCyclesDownwardsOrGoesBackAndForth) {
    struct Case {
        bool reverseAfterCompletion;
        int startIndex;
        std::vector<int> order;
    };
    // Without reversing, the index counts down and wraps, so 0 is followed by 3. With reversing,
    // the direction flips at either end: from index 2 it runs 2, 1, 0 and then climbs back to 3.
    const Case cases[] = {
        {false, 0, {0, 3, 2, 1, 0, 3, 2, 1}},
        {true, 0, {0, 1, 2, 3, 2, 1, 0, 1}},
        {false, 2, {2, 1, 0, 3, 2, 1, 0, 3}},
        {true, 2, {2, 1, 0, 1, 2, 3, 2, 1}},
    };
    for (const Case& k : cases) {
        ObstacleMoveBehaviour& m = Make({5, 0, 5}, [&](ObstacleMoveBehaviour& p) {
            p.wayPoints = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};  // a unit square
            p.speed = 1;
            p.reverseAfterCompletion = k.reverseAfterCompletion;
            p.currentWayPointIndex = k.startIndex;
        });
        // 60 frames of 0.25 s at speed 1 cover 15 units. Sides are 1 unit long and the longest
        // approach, to index 2 across the diagonal, is about 1.4, so there is ample path for the
        // eight visits compared.
        std::vector<int> order = Visits(m, 60, 0.25f);
        ASSERT_GE(order.size(), k.order.size());
        // The mover gets further than the expected list, so only the common prefix is compared.
        order.resize(k.order.size());
        EXPECT_EQ(order, k.order) << "reverse " << k.reverseAfterCompletion << " start "
                                  << k.startIndex;
        scene.Destroy(m.sceneObject());
    }
}

TEST_F(TrackMover, WaypointsAreOffsetByTheStartAndTheFirstIsReachedAtOnce) {
    ObstacleMoveBehaviour& m = Make({1, 0, 5}, [](ObstacleMoveBehaviour& p) {
        p.wayPoints = {{0, 0, 0}, {2, 0, 0}};
        p.speed = 1;
    });
    EXPECT_EQ(m.WayPoints(), (Path{{1, 0, 5}, {3, 0, 5}}));
    EXPECT_EQ(m.CurrentWayPoint(), Vector3(1, 0, 5));
    scene.RunFrame(0.25f);
    EXPECT_EQ(m.sceneObject().localPosition(), Vector3(1, 0, 5));
    // Index 0 was reached in the first frame, and counting down from it wraps to 1, the last of
    // two.
    EXPECT_EQ(m.CurrentWayPointIndex(), 1);
    // 24 frames cover 6 units, which is exactly three legs of 2 between x = 1 and x = 3.
    EXPECT_EQ(Visits(m, 24, 0.25f), (std::vector<int>{1, 0, 1}));

    // Deactivated and activated again, the path is not offset a second time.
    m.sceneObject().SetActive(false);
    m.sceneObject().SetActive(true);
    EXPECT_EQ(m.WayPoints(), (Path{{1, 0, 5}, {3, 0, 5}}));
}

TEST_F(TrackMover, ARandomSpeedIsDrawnBetweenTheBounds) {
    ObstacleMoveBehaviour& fixed = Make({0, 0, 0}, [](ObstacleMoveBehaviour& p) {
        p.wayPoints = {{10, 0, 0}};
        p.randomize = true;
        // Equal bounds leave the draw a single possible result, so the distance can be checked
        // too: 2 units/s for 0.25 s is 0.5.
        p.minSpeed = p.maxSpeed = 2;
    });
    EXPECT_EQ(fixed.Speed(), 2.0f);
    scene.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(fixed.sceneObject().localPosition().x, 0.5f);
    for (int i = 0; i < 20; ++i) {
        // The speed is read without running a frame, so it must have been drawn by the time Make
        // returns.
        const float s = Make({0, 0, 0}, [](ObstacleMoveBehaviour& p) {
                            p.wayPoints = {{1, 0, 0}};
                            p.randomize = true;
                            p.minSpeed = 1;
                            p.maxSpeed = 3;
                        }).Speed();
        EXPECT_GE(s, 1.0f);
        EXPECT_LE(s, 3.0f);
    }
}

TEST_F(TrackMover, ASingleWaypointIsReachedAndKept) {
    for (bool reverse : {false, true}) {
        ObstacleMoveBehaviour& m = Make({0, 0, 0}, [&](ObstacleMoveBehaviour& p) {
            p.wayPoints = {{2, 0, 0}};
            p.speed = 1;
            p.reverseAfterCompletion = reverse;
        });
        // The point is 2 units away, or 8 frames of 0.25; the other 4 show that the mover neither
        // leaves it nor steps its index out of the one-element path.
        for (int i = 0; i < 12; ++i)
            scene.RunFrame(0.25f);
        EXPECT_EQ(m.sceneObject().localPosition(), Vector3(2, 0, 0)) << "reverse " << reverse;
        EXPECT_EQ(m.CurrentWayPointIndex(), 0);
        scene.Destroy(m.sceneObject());
    }
}

TEST_F(TrackMover, AfterTheRunEndsTheMoverStaysWhereItIs) {
    ObstacleMoveBehaviour& m = Make({0, 0, 0}, [](ObstacleMoveBehaviour& p) {
        p.wayPoints = {{0, 0, 0}, {0, 0, 10}};
        p.speed = 1;
    });
    for (int i = 0; i < 5; ++i)
        scene.RunFrame(0.25f);
    const Vector3 at = m.sceneObject().localPosition();
    // Guards the comparison below: a mover that had never started would also be found where it
    // was.
    EXPECT_GT(at.z, 0.0f);
    GameManager::OnGameEnd.Raise();
    for (int i = 0; i < 5; ++i)
        scene.RunFrame(0.25f);
    EXPECT_EQ(m.sceneObject().localPosition(), at);
    m.sceneObject().SetActive(false);
    EXPECT_FALSE(GameManager::OnGameEnd.HasSubscribers()) << "disabled, it leaves the event";
}

TEST_F(TrackMover, AStartIndexOutsideTheWaypointsIsReportedAndTheMoverStays) {
    struct Case {
        Path wayPoints;
        int index;
        const char* error;
    };
    const Case cases[] = {
        {{{1, 0, 0}, {2, 0, 0}},
         2,
         "ObstacleMoveBehaviour on 'Mover': waypoint index 2 is outside its 2 waypoints"},
        {{{1, 0, 0}},
         -1,
         "ObstacleMoveBehaviour on 'Mover': waypoint index -1 is outside its 1 waypoints"},
        {{}, 0, "ObstacleMoveBehaviour on 'Mover': waypoint index 0 is outside its 0 waypoints"},
    };
    // A fresh capture per case, opened before Make because the error is logged while the mover is
    // being instantiated. The indices sit just past the end, just below zero, and at 0 in an empty
    // path.
    for (const Case& k : cases) {
        engine::LogCapture log;
        ObstacleMoveBehaviour& m = Make({0, 0, 3}, [&](ObstacleMoveBehaviour& p) {
            p.wayPoints = k.wayPoints;
            p.speed = 1;
            p.currentWayPointIndex = k.index;
        });
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, k.error)) << k.error;
        for (int i = 0; i < 4; ++i)
            scene.RunFrame(0.25f);
        EXPECT_EQ(m.sceneObject().localPosition(), Vector3(0, 0, 3)) << k.error;
        scene.Destroy(m.sceneObject());
    }
}
