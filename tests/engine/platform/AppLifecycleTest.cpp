#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SettingsStore.h"
#include "tests/support/DataDir.h"

namespace {

using engine::AppLifecycle;

struct Counter {
    int background = 0, foreground = 0;
    void Background() { ++background; }
    void Foreground() { ++foreground; }
};

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLifecycle::WillEnterBackground().Subscribe<&Counter::Background>(&counter);
        AppLifecycle::DidEnterForeground().Subscribe<&Counter::Foreground>(&counter);
    }
    void TearDown() override {
        AppLifecycle::WillEnterBackground().Unsubscribe<&Counter::Background>(&counter);
        AppLifecycle::DidEnterForeground().Unsubscribe<&Counter::Foreground>(&counter);
        AppLifecycle::Reset();
        engine::AudioSystem::SetFocusPaused(false);
    }
    test::ScopedDataDir data;
    Counter counter;
};

TEST_F(AppLifecycleTest, EachChangeIsReportedOnceWithSoundPausedWhileAway) {
    AppLifecycle::EnterForeground();  // already in front: nothing
    EXPECT_EQ(counter.foreground, 0);

    AppLifecycle::EnterBackground();
    AppLifecycle::EnterBackground();  // "will enter background" and "focus lost" both came
    EXPECT_EQ(counter.background, 1);
    EXPECT_TRUE(AppLifecycle::InBackground());
    EXPECT_TRUE(engine::AudioSystem::FocusPaused());

    AppLifecycle::EnterForeground();
    AppLifecycle::EnterForeground();
    EXPECT_EQ(counter.foreground, 1);
    EXPECT_FALSE(AppLifecycle::InBackground());
    EXPECT_FALSE(engine::AudioSystem::FocusPaused());
}

TEST_F(AppLifecycleTest, GoingToTheBackgroundWritesPendingSettings) {
    engine::SettingsStore::Shared().SetInt("appRated", 1);  // changed, not saved
    AppLifecycle::EnterBackground();
    // What a new launch reads after the system ended the app in the background.
    engine::SettingsStore reread(engine::PersistentDataPath() / "settings.json");
    EXPECT_EQ(reread.GetInt("appRated"), 1);
}

}  // namespace
