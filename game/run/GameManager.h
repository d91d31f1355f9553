// GameManager: turns the four moments of a run into class-wide events. It keeps no run state;
// the car decides when to call its operations (start, play, end, reset).
//
//   GameManager::OnGamePlay.Subscribe<&ScoreTracker::StartScore>(this);
//   GameManager::Instance->PlayGame();   // logs "PlayGame", raises OnGamePlay
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

class GameManager : public engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    using GameStart = void();
    using GamePlay = void();
    using GameEnd = void();
    using GameReset = void();

    static inline engine::Ref<GameManager> Instance;
    static inline engine::Event<> OnGameEnd;
    static inline engine::Event<> OnGameStart;
    static inline engine::Event<> OnGamePlay;
    static inline engine::Event<> OnGameReset;

    bool gameReady = true;

    void StartGame();
    void PlayGame();
    void EndGame();
    void ResetGame();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};
