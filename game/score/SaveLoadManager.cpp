#include "game/score/SaveLoadManager.h"

#include <fmt/format.h>

#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/score/ScoreTracker.h"

void SaveData::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "highScore", highScore);
}

namespace {

// Scores this program writes are never negative (only a score above the stored one, at least 0,
// is written) and stay below 2^31, so they convert to the 32-bit integers the end-screen count
// uses. Anything else (NaN, an infinity, a huge or negative number) was not written by us:
// taken as it is, it would freeze the high score (no run beats NaN) and its conversion to an
// integer would be undefined.
constexpr float kHighScoreLimit = 2147483648.0f;

bool CountsAsScore(float value) {
    return value >= 0.0f && value < kHighScoreLimit;  // false for NaN
}

float StoredHighScore(const engine::SettingsStore& store) {
    constexpr auto kDefault = static_cast<float>(SaveLoadManager::DEFAULT_HIGH_SCORE);
    const float value = store.GetFloat(SaveLoadManager::HIGH_SCORE, kDefault);
    if (CountsAsScore(value)) return value;
    engine::Log::Warning(fmt::format(
        "Stored high score {} in {} is unreadable (not a score between 0 and {}); using {}", value,
        store.File().string(), kHighScoreLimit, SaveLoadManager::DEFAULT_HIGH_SCORE));
    return kDefault;
}

}  // namespace

void SaveLoadManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
}

void SaveLoadManager::OnEnable() {
    engine::SettingsStore::Shared().NeverLower(HIGH_SCORE, &CountsAsScore);
    subscriptions.Add<&SaveLoadManager::SaveHighScore>(ScoreTracker::OnHighScore, this);
}

float SaveLoadManager::LoadHighScore() const {
    return StoredHighScore(engine::SettingsStore::Shared());
}

void SaveLoadManager::SaveHighScore(float score) {
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    // The writer compares with the file under the store's lock and keeps the higher score, so
    // another instance of the game that stored a higher one since this one loaded is never
    // overwritten by a lower one; this copy takes that score in once the save is done, so its
    // later saves of other settings do not write the lower one back either.
    store.NeverLower(HIGH_SCORE, &CountsAsScore);
    if (!(score > StoredHighScore(store))) return;
    store.SetFloat(HIGH_SCORE, score);
    store.SaveInBackground();  // the disk's wait is the writer thread's, not the frame's
}
