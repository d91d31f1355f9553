// Test support: the run spine's scene built in code (managers, score tracker, a car body) and
// a journal of the run and score events.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "game/run/GameManager.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"

namespace test {

struct RunScene {
    engine::Scene scene;
    engine::SceneObject* car = nullptr;
    engine::RigidBody* body = nullptr;
    GameManager* game = nullptr;
    ScoreTracker* score = nullptr;
    std::vector<std::string> events;
    // Kept in the order of the constructor's list: start, play, end, reset, score reached. The
    // destructor picks them by index, so a new event has to be added at the same place in both.
    std::vector<engine::Event<>::Token> tokens;
    engine::Event<float>::Token highToken = 0;

    explicit RunScene(int coinBonus = 5) {
        // The car reference and the coin bonus are set inside the load bracket, so the score
        // tracker has them by the time EndLoad runs.
        scene.BeginLoad();
        game = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        scene.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>();
        car = &scene.CreateObject("Car");
        body = &car->AddComponent<engine::RigidBody>();
        score = &scene.CreateObject("ScoreTracker").AddComponent<ScoreTracker>();
        score->Player = car;
        score->coinBonus = coinBonus;
        scene.EndLoad();
        // Subscribing after EndLoad keeps anything raised during the load out of events.
        tokens = {GameManager::OnGameStart.Subscribe([this] { events.push_back("start"); }),
                  GameManager::OnGamePlay.Subscribe([this] { events.push_back("play"); }),
                  GameManager::OnGameEnd.Subscribe([this] { events.push_back("end"); }),
                  GameManager::OnGameReset.Subscribe([this] { events.push_back("reset"); }),
                  ScoreTracker::OnScoreReached.Subscribe([this] {
                      // The goal is read when the event fires, so the entry holds the value
                      // current at that moment.
                      events.push_back(
                          fmt::format("goal {}", ScoreTracker::Instance->CurrentScoreGoal()));
                  })};
        highToken = ScoreTracker::OnHighScore.Subscribe(
            [this](float s) { events.push_back(fmt::format("high {}", s)); });
    }
    // The events are static and outlive this object, while the handlers capture this. Left
    // subscribed, they would push into a destroyed vector in the next test that raises them.
    ~RunScene() {
        GameManager::OnGameStart.Unsubscribe(tokens[0]);
        GameManager::OnGamePlay.Unsubscribe(tokens[1]);
        GameManager::OnGameEnd.Unsubscribe(tokens[2]);
        GameManager::OnGameReset.Unsubscribe(tokens[3]);
        ScoreTracker::OnScoreReached.Unsubscribe(tokens[4]);
        ScoreTracker::OnHighScore.Unsubscribe(highToken);
    }
    // One physics step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.02f);
    }
};

}  // namespace test
