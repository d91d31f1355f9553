#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/DataDir.h"

namespace {

using engine::AppLifecycle;

struct Counter {
    int focusLost = 0;
    void FocusLost() { ++focusLost; }
};

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppFocus::OnFocusLost.Subscribe<&Counter::FocusLost>(&counter);
    }
    void TearDown() override {
        engine::AppFocus::OnFocusLost.Unsubscribe<&Counter::FocusLost>(&counter);
        AppLifecycle::Reset();
        engine::AudioSystem::SetFocusPaused(false);
    }
    test::ScopedDataDir data;
    Counter counter;
};

TEST_F(AppLifecycleTest, EachTripAwayPausesOnceWithSoundSilentUntilBack) {
    AppLifecycle::EnterForeground();  // already in front: nothing
    EXPECT_FALSE(engine::AudioSystem::FocusPaused());

    AppLifecycle::EnterBackground();
    AppLifecycle::EnterBackground();  // "will enter background" and "focus lost" both came
    EXPECT_EQ(counter.focusLost, 1);
    EXPECT_TRUE(AppLifecycle::InBackground());
    EXPECT_TRUE(engine::AudioSystem::FocusPaused());

    AppLifecycle::EnterForeground();
    EXPECT_FALSE(AppLifecycle::InBackground());
    EXPECT_FALSE(engine::AudioSystem::FocusPaused());
    AppLifecycle::EnterBackground();  // the next trip away pauses again
    EXPECT_EQ(counter.focusLost, 2);
}

TEST_F(AppLifecycleTest, GoingToTheBackgroundWritesPendingSettings) {
    engine::SettingsStore::Shared().SetInt("appRated", 1);  // changed, not saved
    AppLifecycle::EnterBackground();
    // What a new launch reads after the system ended the app in the background.
    engine::SettingsStore reread(engine::PersistentDataPath() / "settings.json");
    EXPECT_EQ(reread.GetInt("appRated"), 1);
}

}  // namespace
