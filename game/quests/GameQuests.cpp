/*
 * Connects each quest kind to a game event in Enable and disconnects it in Disable. Each pair must
 * name the same event and handler, or a disabled quest would go on counting.
 */
#include "game/quests/GameQuests.h"

#include <cmath>

#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/CollectableCollisionBehavior.h"

void CollectCoinsQuest::Enable() {
    CollectableCollisionBehavior::OnCollisionEvent.Subscribe<&CollectCoinsQuest::OnCoin>(this);
}

void CollectCoinsQuest::Disable() {
    CollectableCollisionBehavior::OnCollisionEvent.Unsubscribe<&CollectCoinsQuest::OnCoin>(this);
}

void CollectCoinsQuest::OnCoin(Collectable&) {
    ProgressQuest(1);
}

void DriveDistanceQuest::Enable() {
    GameManager::OnGameEnd.Subscribe<&DriveDistanceQuest::OnRunEnd>(this);
}

void DriveDistanceQuest::Disable() {
    GameManager::OnGameEnd.Unsubscribe<&DriveDistanceQuest::OnRunEnd>(this);
}

void DriveDistanceQuest::OnRunEnd() {
    if (!ScoreTracker::Instance) return;
    const float score = ScoreTracker::Instance->currentScore;
    // Floors to whole metres, so 12.9 gives 12. The 2.0e9 cut-off lies below the int32_t limit,
    // which keeps the cast in range.
    const int32_t metres =
        score >= 2.0e9f ? INT32_MAX : static_cast<int32_t>(std::floor(std::max(score, 0.0f)));
    // ProgressQuest gets only the gain over the best: after 120, a run of 300 adds 180, and a
    // later run of 250 adds nothing.
    if (metres > Progress()) ProgressQuest(metres - Progress());
}

void PlayRunsQuest::Enable() {
    GameManager::OnGameEnd.Subscribe<&PlayRunsQuest::OnRunEnd>(this);
}

void PlayRunsQuest::Disable() {
    GameManager::OnGameEnd.Unsubscribe<&PlayRunsQuest::OnRunEnd>(this);
}
