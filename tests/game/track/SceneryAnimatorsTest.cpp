/*
 * Checks the small track animators together in one scene: two spinners, a scrolling background and
 * a moving test box. The fixture puts the spinners under a tilted parent, so that turning about
 * the world's vertical and about the local one give different results. Spinners and box follow
 * scaled game time, while the background follows real time, which the pause test separates by
 * setting the time scale to 0. A last test uses its own scene to drive the box through a row of
 * obstacles and records which of them raise the collision event.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "game/track/CoinSpin.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/ScrollingBackground.h"
#include "game/track/SpinSkybox.h"
#include "game/track/TestBoxMoveBehaviour.h"
#include "tests/game/track/Listener.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Compares each component within 0.001, since rotations summed over many steps pick up rounding.
bool Near(Vector3 a, Vector3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

// The time scale is static and would carry over into later tests, so the destructor puts it back
// however the test body is left.
struct TimeScaleGuard {
    ~TimeScaleGuard() { engine::Time::SetTimeScale(1); }
};

// The scene owns the objects and components; these pointers are only shortcuts and are valid as
// long as the scene member.
struct TrackScenery : ::testing::Test {
    engine::Scene scene;
    SceneObject* tilted = nullptr;
    CoinSpin* coin = nullptr;
    SpinSkybox* sky = nullptr;
    engine::RawImage* image = nullptr;
    ScrollingBackground* scroll = nullptr;
    TestBoxMoveBehaviour* box = nullptr;

    TrackScenery() {
        // Under a parent pitched 30 degrees, world and local vertical axes differ.
        tilted = &scene.CreateObject("Tilted");
        tilted->SetLocalEulerAngles({30, 0, 0});
        coin = &scene.CreateObject("Coin", tilted).AddComponent<CoinSpin>();
        sky = &scene.CreateObject("Sky", tilted).AddComponent<SpinSkybox>();
        SceneObject& panel = scene.CreateObject("Background");
        image = &panel.AddComponent<engine::RawImage>();
        // An offset other than zero and a size other than one show that scrolling adds to the
        // offset and leaves the size alone.
        image->uvRect = {0.1f, 0.2f, 0.5f, 0.5f};
        scroll = &panel.AddComponent<ScrollingBackground>();
        scroll->image = image;
        scroll->scrollSpeed = {0.5f, -0.25f};
        SceneObject& b = scene.CreateObject("TestBox");
        b.SetLocalEulerAngles({0, 90, 0});  // facing +x
        box = &b.AddComponent<TestBoxMoveBehaviour>();
        scene.RunFrame(0);  // first-frame calls; from the next frame on, every step counts
    }
};

}  // namespace

TEST_F(TrackScenery, SpinnersTurnPerPhysicsStepAboutTheirOwnVerticalAxes) {
    coin->rotationSpeed = 180;
    sky->rotationSpeed = 90;
    // 25 steps of 0.02 s are 0.5 s, so the coin at 180 degrees per second has turned 90. The sky,
    // at half that speed, needs the second batch to get as far.
    for (int i = 0; i < 25; ++i)
        scene.RunFrame(0.02f);  // half a second of steps
    SceneObject& c = coin->sceneObject();
    SceneObject& s = sky->sceneObject();
    EXPECT_TRUE(Near(c.Forward(), engine::Euler({30, 90, 0}) * engine::kForward));
    for (int i = 0; i < 25; ++i)
        scene.RunFrame(0.02f);
    // Half a revolution about the world's vertical: the tilt stays, the heading turns round.
    EXPECT_TRUE(Near(c.Forward(), engine::Euler({30, 180, 0}) * engine::kForward));
    EXPECT_TRUE(Near(c.Up(), engine::Euler({30, 180, 0}) * engine::kUp));
    // A quarter turn about its local vertical, which leans with the parent.
    EXPECT_TRUE(Near(s.localRotation() * engine::kForward, engine::kRight));
    EXPECT_TRUE(Near(s.Up(), tilted->Up()));
}

TEST_F(TrackScenery, TheBackgroundScrollsByRealTimeAndKeepsItsSize) {
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    // 0.2 s of scrolling moves x by 0.5 * 0.2 to 0.2, and y by -0.25 * 0.2 to 0.15.
    EXPECT_NEAR(image->uvRect.x, 0.2f, 1e-5f);
    EXPECT_NEAR(image->uvRect.y, 0.15f, 1e-5f);
    EXPECT_EQ(image->uvRect.width, 0.5f);
    EXPECT_EQ(image->uvRect.height, 0.5f);
    EXPECT_TRUE(Near(box->sceneObject().Position(), {0.4f, 0, 0})) << "speed 2 along +x";
}

TEST_F(TrackScenery, WhilePausedOnlyTheBackgroundMoves) {
    TimeScaleGuard restore;
    coin->rotationSpeed = 180;
    sky->rotationSpeed = 90;
    engine::Time::SetTimeScale(0);
    const engine::Quaternion coinAt = coin->sceneObject().localRotation();
    const engine::Quaternion skyAt = sky->sceneObject().localRotation();
    for (int i = 0; i < 10; ++i)
        scene.RunFrame(0.1f);
    // Exact equality is meant here: with time stopped, not even a tiny turn may be applied.
    EXPECT_EQ(coin->sceneObject().localRotation(), coinAt);
    EXPECT_EQ(sky->sceneObject().localRotation(), skyAt);
    EXPECT_EQ(box->sceneObject().Position(), Vector3(0, 0, 0));
    // Ten frames of 0.1 s are one real second, so x goes from 0.1 to 0.6 and y from 0.2 to -0.05;
    // the negative offset is not wrapped.
    EXPECT_NEAR(image->uvRect.x, 0.6f, 1e-4f);
    EXPECT_NEAR(image->uvRect.y, -0.05f, 1e-4f);
}

TEST(TrackTestBox, ItSetsOffObstaclesItCollidesWithAndNothingElse) {
    engine::Scene scene;
    SceneObject& b = scene.CreateObject("TestBox");
    b.AddComponent<engine::BoxCollider>();
    b.AddComponent<engine::RigidBody>().isKinematic = true;
    b.AddComponent<TestBoxMoveBehaviour>().speed = 10;

    // Puts a box collider on the test box's path along z. Without the behaviour flag the type is
    // ignored. The returned Ref tests false once its object is destroyed, which shows later which
    // obstacles survived.
    auto place = [&](const char* name, float z, bool trigger, bool behaviour, ObstacleType type) {
        SceneObject& o = scene.CreateObject(name);
        o.SetLocalPosition({0, 0, z});
        o.AddComponent<engine::BoxCollider>().isTrigger = trigger;
        if (behaviour) {
            auto& kind = o.AddComponent<Obstacle>();
            kind.SetType(type);
            o.AddComponent<ObstacleCollisionBehaviour>().obstacleComponent = &kind;
        }
        return engine::Ref<SceneObject>(&o);
    };
    const auto plain = place("Plain", 3, false, false, ObstacleType::Large);
    const auto small = place("Small", 6, false, true, ObstacleType::Small);
    const auto large = place("Large", 9, false, true, ObstacleType::Large);
    const auto trigger = place("Trigger", 12, true, true, ObstacleType::Large);

    std::vector<std::string> heard;
    // Names are copied as strings because the small obstacle does not outlive its collision.
    // Declared after the list it fills, the listener is destroyed first and unsubscribes while
    // that list still exists.
    test::Listener<Obstacle&> listen(ObstacleCollisionBehaviour::OnCollisionEvent,
                                     [&](Obstacle& o) { heard.push_back(o.sceneObject().Name()); });
    for (int i = 0; i < 75; ++i)
        scene.RunFrame(0.02f);  // 0.2 units a frame, to z = 15
    // Confirms that the box passed all four obstacles, so a name missing from the list means no
    // event and not a box that stopped short.
    EXPECT_GT(b.Position().z, 14.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Small", "Large"}))
        << "no behaviour on Plain; a trigger contact is not a collision";
    EXPECT_FALSE(small) << "a small obstacle bursts and is gone";
    EXPECT_TRUE(plain && large && trigger);
}
