// A whole run through the real input devices and contact layer: press, steer, collect, skid,
// climb the difficulty, watch the track roll, crash, and reset after the count.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/platform/Random.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "tests/support/DataDir.h"
#include "tests/support/DrivingScene.h"

using engine::Key;

TEST(DrivingIntegration, ARunFromThePressToTheReset) {
    test::ScopedDataDir data;
    engine::Random::Seed(7);
    test::DrivingScene s;
    int ends = 0, resets = 0;
    const auto endToken = GameManager::OnGameEnd.Subscribe([&] { ++ends; });
    const auto resetToken = GameManager::OnGameReset.Subscribe([&] { ++resets; });

    // The first press starts the run; the car holds its speed while A and D steer it.
    s.Frames(2);
    ASSERT_EQ(s.track->SpawnedSections().size(), 4u);
    s.Key(Key::D, true);
    ASSERT_TRUE(s.car->playerActive);
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        s.Frames(1);
        widest = std::max(widest, std::abs(s.car->currentAngle));
        ASSERT_NEAR(glm::length(s.body->Velocity()), s.car->curMaxSpeed, 1e-3f);
    }
    EXPECT_EQ(widest, 30.0f) << "held right: up to maxTurnAngle and no further";
    s.Key(Key::D, false);
    s.Key(Key::A, true);
    s.FramesUntil([&] { return s.car->currentAngle <= 0.0f; }, 100);
    s.Key(Key::A, false);
    EXPECT_EQ(s.car->currentAngle, 0.0f);

    // A touch on either half steers.
    engine::InputSystem::QueueTouch(true, {100, 900});
    s.Frames(4);
    EXPECT_LT(s.car->currentAngle, 0.0f);
    engine::InputSystem::QueueTouchMove({1000, 900});
    s.FramesUntil([&] { return s.car->currentAngle >= 0.0f; }, 100);
    engine::InputSystem::QueueTouch(false, {1000, 900});
    s.Frames(1);
    EXPECT_EQ(s.car->currentAngle, 0.0f);
    EXPECT_EQ(s.car->turn, 0.0f);

    // A coin adds its bonus and vanishes.
    engine::Ref<engine::SceneObject> coin(&s.Coin(6));
    const float before = s.score->currentScore;
    const float zBefore = s.car->sceneObject().Position().z;
    s.FramesUntil([&] { return !coin; }, 100);
    EXPECT_FALSE(coin);
    const float driven = s.car->sceneObject().Position().z - zBefore;
    EXPECT_NEAR(s.score->currentScore - before, driven + 10.0f, 0.05f);

    // An oil patch changes speed and steering for its duration; its trail outlives it by 5 s.
    Effect oil("Oil");
    oil.effectName = "oil";
    oil.maxSpeed = 5;
    oil.turningSpeed = -1;
    oil.duration = 2;
    s.Patch(oil, 6);
    s.FramesUntil([&] { return !s.car->activeTrails.empty(); }, 100);
    ASSERT_EQ(s.car->activeTrails.size(), 1u);
    engine::Ref<Trails> trail = s.car->activeTrails[0];
    s.Frames(2);
    EXPECT_EQ(s.car->curMaxSpeed, 15.0f);
    EXPECT_EQ(s.car->curTurnSpeed, 1.0f);
    EXPECT_NEAR(glm::length(s.body->Velocity()), 15.0f, 1e-3f);
    s.Frames(100);
    EXPECT_EQ(s.car->curMaxSpeed, 10.0f);
    EXPECT_TRUE(trail);
    s.Frames(250);
    ASSERT_TRUE(trail) << "kept for the next effect";
    EXPECT_FALSE(trail->sceneObject().activeSelf());

    // The difficulty rises at 75 and 150 while the track is added ahead and removed behind.
    const int firstStart = s.track->SpawnedSections().front()->sceneObject().Position().z;
    s.FramesUntil([&] { return s.score->currentScore >= 160.0f; }, 2000);
    EXPECT_EQ(s.track->currentDifficulty, 3);
    EXPECT_GT(s.track->SpawnedSections().front()->sceneObject().Position().z, firstStart);
    EXPECT_GE(s.track->NextSpawnPositionZ() - s.car->sceneObject().Position().z, 60.0f);
    EXPECT_LE(s.track->SpawnedSections().size(), 6u);

    // A large obstacle with a wall on the same spot: two crash contacts, one end of the run.
    s.Block(5);
    engine::SceneObject& wall = s.Ahead("Wall", "Boundary", 5);
    wall.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    s.FramesUntil([&] { return !s.car->playerActive; }, 100);
    s.Frames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.body->Velocity(), engine::Vector3(0.0f));
    EXPECT_FALSE(s.score->scoring);

    // The press after the end-screen count asks for a new run.
    s.Tap();
    EXPECT_EQ(resets, 0);
    ScoreTickerBehaviour::OnTickerFinished.Raise();
    s.Tap();
    EXPECT_EQ(resets, 1);
    GameManager::OnGameEnd.Unsubscribe(endToken);
    GameManager::OnGameReset.Unsubscribe(resetToken);
}
