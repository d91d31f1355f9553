// The stored high score: values that cannot be a score, and a second instance of the game
// saving into the same store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

namespace {

// What another instance of the game (or a hand edit) leaves in the settings file.
void StoreOnDisk(float highScore) {
    engine::SettingsStore other(engine::PersistentDataPath() / "settings.json");
    other.SetFloat(SaveLoadManager::HIGH_SCORE, highScore);
    ASSERT_TRUE(other.Save());
}

float ScoreOnDisk() {
    return engine::SettingsStore(engine::PersistentDataPath() / "settings.json")
        .GetFloat(SaveLoadManager::HIGH_SCORE, -1.0f);
}

TEST(HighScoreStore, AStoredValueThatCannotBeAScoreIsRefusedAndAnyRunBeatsIt) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float cases[] = {
        std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 1e30f, 2147483648.0f, -5.0f};
    for (float bad : cases) {
        SCOPED_TRACE(bad);
        test::ScopedDataDir data;
        StoreOnDisk(bad);
        engine::SettingsStore::ReopenShared();
        engine::LogCapture log;
        test::RunScene run;
        run.Steps(1);
        EXPECT_TRUE(log.ContainsText("high score")) << "a warning names the refused value";
        EXPECT_EQ(run.score->currentHighScore, 0.0f);

        run.score->currentScore = 12.5f;
        run.score->SetHighScore();
        EXPECT_EQ(run.score->currentHighScore, 12.5f) << "the high score is not frozen";
        EXPECT_EQ(ScoreOnDisk(), 12.5f);
    }
}

TEST(HighScoreStore, TheLargestScoreBelowTheLimitIsKept) {
    test::ScopedDataDir data;
    const float largest = std::nextafter(2147483648.0f, 0.0f);
    StoreOnDisk(largest);
    engine::SettingsStore::ReopenShared();
    engine::LogCapture log;
    test::RunScene run;
    run.Steps(1);
    EXPECT_EQ(run.score->currentHighScore, largest);
    EXPECT_FALSE(log.ContainsText("unreadable"));
}

TEST(HighScoreStore, AHigherScoreAnotherInstanceStoredIsNeverReplacedByALowerOne) {
    test::ScopedDataDir data;
    test::RunScene run;
    run.Steps(1);
    EXPECT_EQ(run.score->currentHighScore, 0.0f);
    StoreOnDisk(50.0f);  // a second instance's run, after this one loaded

    run.score->currentScore = 30.0f;
    run.score->SetHighScore();  // beats this instance's 0, not the stored 50
    EXPECT_EQ(ScoreOnDisk(), 50.0f);
    EXPECT_EQ(SaveLoadManager::Instance->LoadHighScore(), 50.0f) << "this copy learns the 50";

    // Nor does a later save of other settings by this instance write a lower score back.
    engine::SettingsStore::Shared().SetInt("appRated", 1);
    ASSERT_TRUE(engine::SettingsStore::Shared().Save());
    EXPECT_EQ(ScoreOnDisk(), 50.0f);

    run.score->currentScore = 60.0f;
    run.score->SetHighScore();
    EXPECT_EQ(ScoreOnDisk(), 60.0f);
}

}  // namespace
