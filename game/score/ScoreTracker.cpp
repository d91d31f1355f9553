/*
 * Turns forward driving into a score. Game events start, stop and reset scoring, while each
 * physics step adds distance and checks the goal. The stored best is read on the first frame, and
 * SetHighScore later compares the run with it and raises OnHighScore for a better one.
 */
#include "game/score/ScoreTracker.h"

#include "engine/core/Singleton.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"
#include "game/score/SaveLoadManager.h"

void ScoreTracker::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "Player", Player);
    engine::Visit(v, "coinBonus", coinBonus);
}

void ScoreTracker::OnCreate() {
    if (!engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject)) return;
    currentScoreGoal = scoreGoal;
}

void ScoreTracker::OnEnable() {
    subscriptions.Add<&ScoreTracker::ResetScore>(GameManager::OnGameReset, this);
    subscriptions.Add<&ScoreTracker::StopScore>(GameManager::OnGameEnd, this);
    subscriptions.Add<&ScoreTracker::StartScore>(GameManager::OnGamePlay, this);
}

void ScoreTracker::OnFirstFrame() {
    // A scene without a SaveLoadManager starts from 0 rather than failing on a missing instance.
    if (!SaveLoadManager::Instance) {
        engine::Log::Error(
            "ScoreTracker: no SaveLoadManager in the scene; the high score starts at 0");
        return;
    }
    currentHighScore = SaveLoadManager::Instance->LoadHighScore();
}

void ScoreTracker::OnPhysicsStep() {
    if (scoring) {
        // Without a player or a rigid body the speed counts as 0, so the score stands still.
        const engine::RigidBody* body =
            Player ? Player->GetComponent<engine::RigidBody>() : nullptr;
        const float vz = body ? body->Velocity().z : 0.0f;
        modifier = vz;
        currentScore += vz * engine::Time::DeltaTime();
    }
    // At most one goal per step, whether or not the run is scoring.
    if (static_cast<double>(currentScore) >= currentScoreGoal) {
        OnScoreReached.Raise();
        // Doubled after the event, so listeners still read the goal just reached. A score jumping
        // from 70 to 310 raises the event on three successive steps, for 75, 150 and 300, leaving
        // 600.
        currentScoreGoal *= 2.0;
    }
}

void ScoreTracker::ResetScore() {
    currentScore = 0.0f;
    currentScoreGoal = scoreGoal;
}

void ScoreTracker::SetHighScore() {
    // An equal score raises nothing.
    if (currentScore > currentHighScore) {
        currentHighScore = currentScore;
        OnHighScore.Raise(currentScore);
    }
}
