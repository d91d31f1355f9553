#include "game/score/SaveLoadManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/score/ScoreTracker.h"

void SaveData::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "highScore", highScore);
}

void SaveLoadManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
}

void SaveLoadManager::OnEnable() {
    ScoreTracker::OnHighScore.Subscribe<&SaveLoadManager::SaveHighScore>(this);
}

void SaveLoadManager::OnDisable() {
    ScoreTracker::OnHighScore.Unsubscribe<&SaveLoadManager::SaveHighScore>(this);
}

float SaveLoadManager::LoadHighScore() const {
    return engine::SettingsStore::Shared().GetFloat(HIGH_SCORE,
                                                    static_cast<float>(DEFAULT_HIGH_SCORE));
}

void SaveLoadManager::SaveHighScore(float score) {
    if (score <= LoadHighScore()) return;
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetFloat(HIGH_SCORE, score);
    store.Save();
}
