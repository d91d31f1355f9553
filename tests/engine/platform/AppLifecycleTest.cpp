/*
 * These tests drive the app's trips to the background and back, and check what each one sets off:
 * one focus-lost event, silent sound until the return, and pending settings and saves on disk. The
 * lifecycle, focus event, sound and settings are reached through static calls and shared objects,
 * so the fixture subscribes a counter before each test and puts the state back after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/DataFiles.h"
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
    // The counter dies with the fixture, so it must be unsubscribed or the event would keep a
    // dangling pointer. The resets keep a test that ends in the background from affecting the next
    // one.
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
    // The second call finds the app already in the background and must not raise the event again.
    EXPECT_EQ(counter.focusLost, 1);
    EXPECT_TRUE(AppLifecycle::InBackground());
    EXPECT_TRUE(engine::AudioSystem::FocusPaused());

    AppLifecycle::EnterForeground();
    EXPECT_FALSE(AppLifecycle::InBackground());
    EXPECT_FALSE(engine::AudioSystem::FocusPaused());
    AppLifecycle::EnterBackground();  // the next trip away pauses again
    EXPECT_EQ(counter.focusLost, 2);
}

TEST_F(AppLifecycleTest, GoingToTheBackgroundWritesPendingSettingsAndSaves) {
    // Both kinds of pending data are set up here: a setting held in memory and a save handed to
    // the background writer.
    engine::SettingsStore::Shared().SetInt("appRated", 1);  // changed, not saved
    std::string save = "saved during the run", error;
    ASSERT_TRUE(engine::WriteDataFileInBackground("progress", save, {}, error)) << error;
    AppLifecycle::EnterBackground();
    // On disk before the call returns: the system may end the app in the background at once.
    EXPECT_EQ(engine::BackgroundFileWriter::Shared().PendingCount(), 0u);
    const auto folder = engine::PersistentDataPath();
    EXPECT_EQ(engine::test::ReadFile(folder / "progress"), "saved during the run");
    EXPECT_NE(engine::test::ReadFile(folder / "settings.json").find("\"appRated\": 1"),
              std::string::npos);
    // What a new launch reads then.
    engine::SettingsStore reread(folder / "settings.json");
    // A separate store has to get the value from the file, whereas the shared one could answer
    // from memory.
    EXPECT_EQ(reread.GetInt("appRated"), 1);
}

}  // namespace
