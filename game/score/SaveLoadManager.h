// SaveLoadManager: keeps the best score across launches in the settings store under
// "highScore". A stored value is never replaced by a lower one, also when another instance of
// the game stored it after this one loaded. A stored value that cannot be a score (not finite,
// negative, 2^31 or more) is refused with a warning and reads as 0.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

class SaveLoadManager : public engine::Component {
    ENGINE_COMPONENT(SaveLoadManager)
public:
    static inline engine::Ref<SaveLoadManager> Instance;
    static constexpr const char* HIGH_SCORE = "highScore";
    static constexpr int32_t DEFAULT_HIGH_SCORE = 0;

    float LoadHighScore() const;
    // Handler of ScoreTracker::OnHighScore: when `score` beats the stored value, stores it and
    // hands the store to the background writer at once; the writer keeps the file's value
    // instead when that is higher (SettingsStore::NeverLower, compared under the store's lock).
    void SaveHighScore(float score);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

// A plain record of the save data. Nothing stores or reads the high score through it.
struct SaveData {
    int32_t highScore = 0;
    void Fields(engine::FieldVisitor& v);
};
