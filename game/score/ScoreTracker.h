// ScoreTracker: the run's score is the distance the car drives forward (its rigid body's world
// z velocity integrated over the physics steps while scoring) plus a bonus per coin. Each time
// the score reaches the goal, OnScoreReached is raised and the goal doubles (75, 150, 300, ...).
// At the end of the end-screen count SetHighScore decides whether the run beat the best score.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/events/Subscriptions.h"

class ScoreTracker : public engine::Component {
    ENGINE_COMPONENT(ScoreTracker)
public:
    using HighScore = void(float score);
    using ScoreReached = void();

    static inline engine::Ref<ScoreTracker> Instance;
    static inline engine::Event<float> OnHighScore;
    static inline engine::Event<> OnScoreReached;

    engine::Ref<engine::SceneObject> Player;
    float currentScore = 0.0f;
    float currentHighScore = 0.0f;
    float modifier = 0.0f;
    bool scoring = false;
    int32_t coinBonus = 0;

    void StartScore() { scoring = true; }
    void StopScore() { scoring = false; }
    void ResetScore();
    void CoinCollect() { currentScore += static_cast<float>(coinBonus); }
    void SetHighScore();

    static constexpr int32_t kFirstGoal = 75;  // the goals are kFirstGoal * 2^n
    double CurrentScoreGoal() const { return currentScoreGoal; }
    // A score as the player reads it, on screen and in the log: whole metres, rounded down.
    static long long WholeMetres(float score) { return static_cast<long long>(std::floor(score)); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

private:
    int32_t scoreGoal = kFirstGoal;  // the first goal of every run; not designer-visible
    double currentScoreGoal = 75.0;  // the next goal

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
