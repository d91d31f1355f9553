/*
 * Follows the rating prompt through its countdown on a wall clock that the tests move by hand. The
 * prompt's state is two settings, a rated flag and a moment, both written by the first enable;
 * Enable switches the holder on and off and tells from the listener's count whether the prompt
 * showed. Other tests cover both answers, saving them while the disk is held up, unreadable
 * moments and the debug switch.
 */
#include "mobile/menus/RateMePopUp.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/SettingsStore.h"
#include "tests/engine/platform/FakeProgram.h"
#include "tests/support/LiveOpsWorld.h"
#include "tests/support/StalledSaves.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using MobileGameSystems::Menus::RateMePopUp;

DateTime Utc(int y, int mo, int d, int h = 12) {
    return *DateTime::FromDate(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Utc);
}

class RateMePopUpTest : public ::testing::Test {
protected:
    RateMePopUpTest() {
        holder = &scene.CreateObject("Rate Me");
        // Off before the component is added, so that its first enable is the one a test asks for.
        holder->SetActive(false);
        rate = &holder->AddComponent<RateMePopUp>();
        rate->androidStoreLink = "market://details?id=com.example.skidway";
        rate->activationEvent.AddListener([this] { ++prompts; });
    }
    // Enables the prompt's holder once, as a scene start would; true if the prompt showed.
    bool Enable() {
        const int before = prompts;
        holder->SetActive(true);
        holder->SetActive(false);
        return prompts > before;
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Shared(); }

    // Sydney in winter: ten hours ahead of UTC, so local and UTC times differ by most of a day.
    test::LiveOpsWorld world{"AEST-10", Utc(2024, 6, 1)};
    engine::Scene scene;
    engine::SceneObject* holder = nullptr;
    RateMePopUp* rate = nullptr;
    int prompts = 0;
};

TEST_F(RateMePopUpTest, ThePromptComesDueDaysAfterTheFirstEnableInUtc) {
    EXPECT_FALSE(Enable());
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Store().GetInt(RateMePopUp::kRatedKey, -1), 0);
    EXPECT_EQ(RateMePopUp::ParseMoment(Store().GetString(RateMePopUp::kReminderKey)),
              Utc(2024, 6, 1));
    engine::WallClock::Advance(48h);
    EXPECT_FALSE(Enable());
    // Five hours short of three days: a comparison with local time (ten hours ahead) would ask.
    engine::WallClock::Advance(19h);
    EXPECT_FALSE(Enable());
    // 48 + 19 + 5 hours make exactly three days, which already counts as due.
    engine::WallClock::Advance(5h);
    EXPECT_TRUE(Enable());
    EXPECT_TRUE(Enable());  // until the player answers
    world.Relaunch();
    EXPECT_TRUE(Enable());
}

TEST_F(RateMePopUpTest, LaterRestartsTheCountdownAndRatingEndsIt) {
    engine::test::TempFolder folder;
    engine::test::FakeProgram opener(folder);
    engine::test::EnvOverride env("SKIDWAY_LINK_OPENER", opener.Path().string());
    Enable();
    engine::WallClock::Advance(24h * 3);
    EXPECT_TRUE(Enable());
    rate->AppUnrated();
    EXPECT_FALSE(Enable());
    engine::WallClock::Advance(24h * 3);
    EXPECT_TRUE(Enable());
    rate->AppRated();
    EXPECT_EQ(Store().GetInt(RateMePopUp::kRatedKey), 1);
    EXPECT_EQ(opener.Calls(1),
              (std::vector<std::vector<std::string>>{{"market://details?id=com.example.skidway"}}));
    // A moment long past would make the prompt due, so here the rated flag alone keeps it away,
    // even after a relaunch.
    Store().SetString(RateMePopUp::kReminderKey, RateMePopUp::FormatMoment(Utc(2000, 1, 1)));
    world.Relaunch();
    EXPECT_FALSE(Enable());
}

TEST_F(RateMePopUpTest, AnswersAreSavedWithoutWaitingForTheDisk) {
    engine::test::TempFolder folder;
    engine::test::FakeProgram opener(folder);
    engine::test::EnvOverride env("SKIDWAY_LINK_OPENER", opener.Path().string());
    {
        test::StalledSaves stalled(Store().File());
        Enable();  // the first: the countdown starts
        engine::WallClock::Advance(24h * 3);
        rate->AppUnrated();
        rate->AppRated();
        EXPECT_FALSE(stalled.GaveUp()) << "an answer waited for the disk";
        // A save that was skipped would not wait for the disk either, so one has to be pending.
        EXPECT_GE(engine::BackgroundFileWriter::Shared().PendingCount(), 1u) << "not saved";
    }
    world.Relaunch();  // reads the file once its writes are done
    EXPECT_EQ(Store().GetInt(RateMePopUp::kRatedKey), 1);
    // Three days after the first enable on 1 June: the moment stored by AppUnrated has replaced
    // the earlier one.
    EXPECT_EQ(RateMePopUp::ParseMoment(Store().GetString(RateMePopUp::kReminderKey)),
              Utc(2024, 6, 4));
}

TEST_F(RateMePopUpTest, AnUnreadableCountdownStartsAgainInsteadOfFailing) {
    // Among them are near misses: a 30 February, a time without its seven decimals and a space in
    // place of the T.
    for (const char* stored : {"", "not a date", "2024-02-30T00:00:00.0000000Z",
                               "2024-06-01T12:00:00Z", "2024-06-01 12:00:00.0000000Z"}) {
        Store().SetInt(RateMePopUp::kRatedKey, 0);
        Store().SetString(RateMePopUp::kReminderKey, stored);
        EXPECT_FALSE(Enable()) << stored;
        // Holds because the clock stands still between the enable and this line.
        EXPECT_EQ(RateMePopUp::ParseMoment(Store().GetString(RateMePopUp::kReminderKey)),
                  DateTime::UtcNow())
            << stored;
    }
}

TEST_F(RateMePopUpTest, DebugShowsOnEveryEnableAndStoresNothing) {
    rate->debug = true;
    EXPECT_TRUE(Enable());
    EXPECT_TRUE(Enable());
    EXPECT_FALSE(Store().HasKey(RateMePopUp::kRatedKey));
    EXPECT_FALSE(Store().HasKey(RateMePopUp::kReminderKey));
}

TEST(RateMePopUpMoment, TheStoredFormReadsBackToTheSameTick) {
    // A tick is 100 ns, so 1234567 ticks fill all seven decimals; dropping one would change the
    // moment.
    const DateTime moment = Utc(2024, 2, 29, 23).AddTicks(1234567);
    EXPECT_EQ(RateMePopUp::FormatMoment(moment), "2024-02-29T23:00:00.1234567Z");
    EXPECT_EQ(RateMePopUp::ParseMoment(RateMePopUp::FormatMoment(moment)), moment);
}

}  // namespace
