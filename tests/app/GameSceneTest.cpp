#include <gtest/gtest.h>

#include <cmath>

#include "app/GameScene.h"
#include "app/TrackCatalogue.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHitDetection.h"
#include "game/run/GameManager.h"
#include "game/run/SceneManagers.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Random::Seed(3);  // the same track whatever ran before
        BuildGameScene(scene);
        car = scene.FindComponent<PlayerController>();
        track = scene.FindComponent<SectionManager>();
    }
    ~GameSceneTest() override { engine::InputSystem::Reset(); }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i)
            scene.RunFrame(1.0f / 60.0f);
    }
    void Tap(engine::Key key) {
        engine::InputSystem::QueueKey(key, true);
        Seconds(1.0f / 60);
        engine::InputSystem::QueueKey(key, false);
        Seconds(1.0f / 60);
    }
    engine::SceneObject& Object(const char* name) {
        engine::SceneObject* o = scene.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    test::ScopedDataDir data;
    engine::LogCapture log;
    engine::Scene scene;
    PlayerController* car = nullptr;
    SectionManager* track = nullptr;
};

TEST_F(GameSceneTest, EverySingletonIsThisScenesAndTheScoreFollowsTheCar) {
    ASSERT_NE(car, nullptr);
    engine::SceneObject& carObject = car->sceneObject();
    for (const engine::Component* c :
         {static_cast<engine::Component*>(GameManager::Instance.Get()),
          static_cast<engine::Component*>(LevelManager::Instance.Get()),
          static_cast<engine::Component*>(CurrencyManager::Instance.Get()),
          static_cast<engine::Component*>(DebugManager::Instance.Get()),
          static_cast<engine::Component*>(SaveLoadManager::Instance.Get()),
          static_cast<engine::Component*>(ScoreTracker::Instance.Get())}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->scene(), &scene) << c->TypeName();
    }
    EXPECT_EQ(ScoreTracker::Instance->Player.Get(), &carObject);
    EXPECT_TRUE(carObject.CompareTag("Player"));
    EXPECT_NE(car->rb.Get(), nullptr) << "the controller found the car's body on creation";
    EXPECT_EQ(car->curMaxSpeed, 18.0f);
    auto* hits = carObject.GetComponent<PlayerHitDetection>();
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->controller.Get(), car);

    engine::Camera* camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->sceneObject().CompareTag("MainCamera"));
    auto* follow = camera->GetComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), &carObject);
}

TEST_F(GameSceneTest, APressDrivesTheCarAndTheCameraAndGroundKeepUp) {
    Seconds(0.5f);
    const engine::Vector3 cameraStart = Object("Main Camera").Position();
    EXPECT_EQ(car->sceneObject().Position().z, kCarStartZ) << "nothing moves before the press";
    EXPECT_NEAR(cameraStart.y, 5.0f, 1e-5f);
    EXPECT_NEAR(cameraStart.z, kCarStartZ - 9.0f, 1e-5f);

    Tap(engine::Key::D);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayGame"));
    Seconds(2.0f);  // through the starting section's row of coins, and nothing else

    const engine::Vector3 p = car->sceneObject().Position();
    const float driven = p.z - kCarStartZ;
    EXPECT_NEAR(driven, 18.0f * 2.0f, 18.0f * 0.1f) << "about 18 units a second";
    const engine::Vector3 cam = Object("Main Camera").Position();
    EXPECT_LE(cam.z, p.z - 9.0f) << "the camera follows in the physics step, before the car moves";
    EXPECT_GE(cam.z, p.z - 9.0f - 18.0f * 0.02f - 1e-3f);
    EXPECT_EQ(cam.x, cameraStart.x) << "the camera only slides along z";
    EXPECT_EQ(cam.y, cameraStart.y);
    EXPECT_EQ(Object("Ground").Position().z, p.z);
    const int coins = log.Count(engine::LogLevel::Info, "coin collected");
    EXPECT_GE(coins, 3) << "the coins lie straight ahead";
    EXPECT_NEAR(ScoreTracker::Instance->currentScore, driven + 10.0f * static_cast<float>(coins),
                1.0f)
        << "the distance plus the bonus per coin";
}

TEST_F(GameSceneTest, TheTrackIsLaidOnLoadAndRenewedAheadOfTheCar) {
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->spawnedSections.size(), 4u) << "the start and three more";
    EXPECT_EQ(track->spawnedSections[0]->sceneObject().Position().z,
              -static_cast<float>(TrackCatalogue::kSectionLength))
        << "the starting section ends at z = 0";
    EXPECT_EQ(track->spawnedSections[0]->sceneObject().Name(), "Start");

    // Obstacles would stop the car; this is about the track alone.
    car->GetComponent<PlayerHitDetection>()->SetEnabled(false);
    Tap(engine::Key::D);
    for (int second = 0; second < 30; ++second) {
        Seconds(1.0f);
        const float z = car->sceneObject().Position().z;
        EXPECT_GE(static_cast<float>(track->nextSpawnPositionZ) - z,
                  track->spawnDistance - TrackCatalogue::kSectionLength)
            << "the track reaches ahead at second " << second;
        ASSERT_GE(track->spawnedSections.size(), 3u);
        EXPECT_LT(track->spawnedSections[0]->sceneObject().Position().z, z)
            << "the oldest section is never ahead of the car";
        EXPECT_LE(track->spawnedSections.size(), 6u) << "sections behind are removed";
    }
}

TEST_F(GameSceneTest, SteeringIntoAWallEndsTheRunAndTheNextPressesStartAFreshOne) {
    engine::InputSystem::QueueKey(engine::Key::D, true);  // and hold it: hard right
    for (int i = 0; i < 10 * 60 && !log.Contains(engine::LogLevel::Info, "game ended"); ++i)
        Seconds(1.0f / 60);
    engine::InputSystem::QueueKey(engine::Key::D, false);
    ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "game ended"));
    // Turned 35 degrees, the car's front corner reaches about 1.6 to the side of its centre.
    EXPECT_GT(car->sceneObject().Position().x, TrackCatalogue::kWallInnerX - 2.0f)
        << "it was the right wall";
    const float score = ScoreTracker::Instance->currentScore;
    Seconds(0.5f);
    Tap(engine::Key::D);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Game Reset"))
        << "a press during the end screen's count does nothing";

    Seconds(1.5f);
    EXPECT_NEAR(engine::SettingsStore::Shared().GetFloat(SaveLoadManager::HIGH_SCORE), score, 0.5f)
        << "the count settled the high score";
    Tap(engine::Key::D);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game Reset"));
    EXPECT_EQ(ScoreTracker::Instance->currentScore, 0.0f);
    track->currentDifficulty = 3;

    Seconds(2.1f);
    EXPECT_EQ(car->sceneObject().Position(), engine::Vector3(0, 0, kCarStartZ))
        << "back at the start";
    EXPECT_EQ(track->currentDifficulty, 1);
    EXPECT_EQ(track->spawnedSections.front()->sceneObject().Name(), "Start");
    Tap(engine::Key::A);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "PlayGame"), 2);
    EXPECT_TRUE(car->playerActive);
}

}  // namespace
