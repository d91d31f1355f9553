/*
 * Subscribes to the game's static events while the component is enabled and writes one log line
 * for each event raised. Nothing is polled and the game's state is not changed: a handler reads
 * what it needs from the event's argument or from ScoreTracker's current instance.
 */
#include "app/EventLog.h"

#include "engine/platform/Log.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/ObstacleCollisionBehaviour.h"

namespace {
// With no tracker in place the score counts as 0, so a run's end can still be logged.
float CurrentScore() {
    return ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
}
}  // namespace

void EventLog::OnEnable() {
    subscriptions.Add<&EventLog::ScoreReached>(ScoreTracker::OnScoreReached, this);
    subscriptions.Add<&EventLog::HighScore>(ScoreTracker::OnHighScore, this);
    subscriptions.Add<&EventLog::RunEnded>(GameManager::OnGameEnd, this);
    subscriptions.Add<&EventLog::Coin>(CollectableCollisionBehavior::OnCollisionEvent, this);
    subscriptions.Add<&EventLog::Hit>(ObstacleCollisionBehaviour::OnCollisionEvent, this);
    subscriptions.Add<&EventLog::Surface>(EffectCollissionBehaviour::OnCollisionEvent, this);
}

void EventLog::ScoreReached() {
    // Raised before the goal doubles, so the goal read here is the one just passed.
    const double goal = ScoreTracker::Instance ? ScoreTracker::Instance->CurrentScoreGoal() : 0.0;
    engine::Log::Info("score goal {:.0f} m reached", goal);
}

void EventLog::HighScore(float score) {
    engine::Log::Info("new high score {} m", ScoreTracker::WholeMetres(score));
}

void EventLog::RunEnded() {
    engine::Log::Info("run over at {} m", ScoreTracker::WholeMetres(CurrentScore()));
}

void EventLog::Coin(Collectable&) {
    engine::Log::Info("coin collected");
}

void EventLog::Hit(Obstacle& obstacle) {
    // The names are indexed by the obstacle's type, so their order must follow that enum: index 3
    // prints "oil". The cast to size_t turns a negative value into a huge one, so the single
    // comparison below covers both ends and prints "?".
    static constexpr const char* kNames[] = {"small", "large", "decor", "oil", "water"};
    const auto type = static_cast<size_t>(obstacle.type);
    engine::Log::Info("hit a {} obstacle", type < std::size(kNames) ? kNames[type] : "?");
}

void EventLog::Surface(EffectObject& patch) {
    // Both arms are made string_views so the conditional has one type. A patch without an effect
    // is still logged, under a general name.
    engine::Log::Info("drove onto {}", patch.effect ? std::string_view(patch.effect->effectName)
                                                    : std::string_view("a patch"));
}
