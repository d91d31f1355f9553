/*
 * Checks ObstacleRotatationBehaviour, which swings an object about one axis between zero and a set
 * angle, by running frames and reading the rotation back. Its fixture configures the component
 * while the object is inactive, then activates it. At 90 degrees per second a frame of 0.15 s
 * turns 13.5 degrees, the step behind the expected angles. The swing does not depend on the
 * waypoints, so those operations are tested by direct calls without running a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/run/GameManager.h"
#include "game/track/ObstacleRotatationBehaviour.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using Axis = ObstacleRotatationBehaviour::Axis;

// Lets angles on the negative side be compared directly with expected values such as -13.5.
Vector3 Signed(Vector3 euler) {
    return {engine::SignedAngle(euler.x), engine::SignedAngle(euler.y),
            engine::SignedAngle(euler.z)};
}

struct TrackRotator : ::testing::Test {
    engine::Scene scene;

    ObstacleRotatationBehaviour& Make(const std::function<void(ObstacleRotatationBehaviour&)>& f,
                                      Vector3 startEuler = {0, 0, 0}) {
        SceneObject& o = scene.CreateObject("Barrier");
        // Adding the component to an active object would enable it before the callback had set its
        // fields.
        o.SetActive(false);  // configured before it is enabled
        o.SetLocalEulerAngles(startEuler);
        auto& r = o.AddComponent<ObstacleRotatationBehaviour>();
        // One waypoint makes index 0 valid, so tests about swinging do not log the waypoint error;
        // a callback may replace or clear the list.
        r.wayPoints = {{0, 0, 0}};
        f(r);
        o.SetActive(true);
        return r;
    }
};

}  // namespace

TEST_F(TrackRotator, SwingsBetweenZeroAndTheAngleSnappingOntoEachBound) {
    struct Case {
        Axis axis;
        float angle;
        std::vector<float> perFrame;  // the swung angle after each frame of 0.15 s
        std::vector<int> speedSign;
    };
    // For Y, a fourth step from 40.5 would give 54, so it stops at 45 and the speed turns
    // negative; later 4.5 - 13.5 is caught at 0. For X with -30, the first step goes upwards out
    // of the range, so frame 0 stays at 0 and only flips the speed. Z and None neither turn nor
    // change the speed.
    const Case cases[] = {
        {Axis::Y,
         45,
         {13.5f, 27, 40.5f, 45, 31.5f, 18, 4.5f, 0, 13.5f},
         {1, 1, 1, -1, -1, -1, -1, 1, 1}},
        {Axis::X, -30, {0, -13.5f, -27, -30, -16.5f, -3, 0, -13.5f}, {-1, -1, -1, 1, 1, 1, -1, -1}},
        {Axis::Z, 45, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {Axis::None, 45, {0, 0, 0, 0}, {1, 1, 1, 1}},
    };
    for (const Case& k : cases) {
        ObstacleRotatationBehaviour& r = Make([&](ObstacleRotatationBehaviour& p) {
            p.axis = k.axis;
            p.angle = k.angle;
            p.speed = 90;
        });
        // Z and None also look at the y angle, which must then stay 0; the z angle is checked
        // separately in each frame.
        const int swung = k.axis == Axis::X ? 0 : 1;
        for (size_t f = 0; f < k.perFrame.size(); ++f) {
            scene.RunFrame(0.15f);
            const Vector3 e = Signed(r.sceneObject().LocalEulerAngles());
            const auto label = ::testing::Message()
                               << "axis " << static_cast<int>(k.axis) << " frame " << f;
            EXPECT_NEAR(e[swung], k.perFrame[f], 1e-3f) << label;
            EXPECT_NEAR(e[swung == 0 ? 1 : 0], 0.0f, 1e-3f) << label;
            EXPECT_NEAR(e.z, 0.0f, 1e-3f) << label;
            EXPECT_EQ(r.Speed(), 90.0f * static_cast<float>(k.speedSign[f])) << label;
            // A change of sign marks the frame that hit a bound, where the expected angle is the
            // bound itself. The rotation must equal it exactly there, so that overshoot does not
            // build up over many swings. Frame 0 has no earlier sign to compare with.
            if (f > 0 && k.speedSign[f] != k.speedSign[f - 1]) {
                Vector3 bound{0.0f};
                bound[swung] = k.perFrame[f];
                EXPECT_EQ(r.sceneObject().localRotation(), engine::Euler(bound))
                    << label << ": exactly on the bound";
            }
        }
        scene.Destroy(r.sceneObject());
    }
}

TEST_F(TrackRotator, ABounceZeroesTheOtherAnglesAndTheRunsEndStopsTheSwing) {
    ObstacleRotatationBehaviour& r = Make(
        [](ObstacleRotatationBehaviour& p) {
            p.axis = Axis::Y;
            p.angle = 45;
            p.speed = 90;
        },
        {0, 0, 20});
    scene.RunFrame(0.15f);
    EXPECT_NEAR(Signed(r.sceneObject().LocalEulerAngles()).z, 20.0f, 1e-3f);
    // These steps give 27, 40.5 and then the bound at 45. The rotation set there is built from the
    // swung axis alone, so the 20 degrees about z are lost.
    for (int i = 0; i < 3; ++i)
        scene.RunFrame(0.15f);  // past 45
    EXPECT_EQ(r.sceneObject().localRotation(), engine::Euler({0, 45, 0}));

    GameManager::OnGameEnd.Raise();
    const engine::Quaternion at = r.sceneObject().localRotation();
    for (int i = 0; i < 5; ++i)
        scene.RunFrame(0.15f);
    EXPECT_EQ(r.sceneObject().localRotation(), at);
    EXPECT_FALSE(r.isActive);
}

TEST_F(TrackRotator, WithoutAValidWaypointItSaysSoAndStillSwings) {
    // Capturing starts before Make, since the error is logged when the object is activated.
    engine::LogCapture log;
    ObstacleRotatationBehaviour& r = Make([](ObstacleRotatationBehaviour& p) {
        p.wayPoints.clear();
        p.axis = Axis::Y;
        p.angle = 45;
        p.speed = 90;
    });
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "ObstacleRotatationBehaviour on 'Barrier': waypoint index 0 is outside its 0 waypoints"));
    scene.RunFrame(0.15f);
    EXPECT_NEAR(r.sceneObject().LocalEulerAngles().y, 13.5f, 1e-3f);
}

TEST_F(TrackRotator, ItsWaypointOperationsWorkOnEulerAnglesWithinOneDegree) {
    ObstacleRotatationBehaviour& r = Make(
        [](ObstacleRotatationBehaviour& p) {
            p.wayPoints = {{0, 0, 0}, {0, 30, 0}};
            p.reverseAfterCompletion = true;
        },
        {0, 10, 0});
    // Adds the starting 10 degrees to the stored points, so 30 becomes 40. The current waypoint is
    // held separately and keeps its old value until the next one is chosen.
    r.OffsetWayPointsBasedOnStartPosition();
    ASSERT_EQ(r.WayPoints().size(), 2u);
    EXPECT_NEAR(r.WayPoints()[1].y, 40.0f, 1e-3f);
    EXPECT_FALSE(r.WayPointReached()) << "the current point is the un-offset (0, 0, 0)";
    r.sceneObject().SetLocalEulerAngles({0, 0.5f, 0});
    EXPECT_TRUE(r.WayPointReached()) << "half a degree is within the tolerance";
    // The direction is settled first because choosing the next point depends on it: at index 0
    // with reversing on, it turns forward and leads to index 1.
    r.SetDirection();
    r.SetNextWayPoint();
    EXPECT_TRUE(r.CurrentDirectionIsForward());
    EXPECT_EQ(r.CurrentWayPointIndex(), 1);
    EXPECT_NEAR(r.CurrentWayPoint().y, 40.0f, 1e-3f);
}
