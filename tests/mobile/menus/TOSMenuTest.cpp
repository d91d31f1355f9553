/*
 * Starts the terms panel as a launch would and checks whether it asks the player or passes by
 * itself. Launch builds the scene, hooks up both events and runs one frame, in which the panel
 * compares the stored acceptance date with the date of the terms; the stored date and the clock
 * must therefore be set before a Launch is made. Other tests cover saving while the disk is held
 * up, a save that fails and the privacy link.
 */
#include "mobile/menus/TOSMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "mobile/menus/AppLinks.h"
#include "tests/engine/platform/FakeProgram.h"
#include "tests/support/LiveOpsWorld.h"
#include "tests/support/StalledSaves.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTime;
using MobileGameSystems::Menus::TOSMenu;

DateTime Local(int y, int mo, int d, int h = 12) {
    return *DateTime::FromDate(y, mo, d, h, 0, 0, 0, engine::DateTimeKind::Local);
}

// One launch: a scene with the terms panel, run for a frame.
struct Launch {
    engine::Scene scene;
    TOSMenu* menu = nullptr;
    engine::Text* label = nullptr;
    std::vector<std::string> calls;

    explicit Launch(const std::string& tosDate) {
        engine::SceneObject& panel = scene.CreateObject("Terms");
        menu = &panel.AddComponent<TOSMenu>();
        menu->tosDateString = tosDate;
        label = &scene.CreateObject("Accept Label").AddComponent<engine::Text>();
        menu->acceptText = label;
        // Hooked up before the frame runs, since an accepted launch raises its event during that
        // frame. The listeners capture this, so a Launch must stay where it was built.
        menu->onAccepted.AddListener([this] { calls.push_back("accepted"); });
        menu->onFirstAccepted.AddListener([this] { calls.push_back("first accepted"); });
        scene.RunFrame(1.0f / 60);
    }
    bool Shown() const { return menu->sceneObject().activeSelf(); }
};

std::string Stored() {
    return engine::SettingsStore::Shared().GetString(TOSMenu::kAcceptedKey, "(absent)");
}

TEST(TOSMenu, FirstLaunchWaitsForAcceptThenLaterLaunchesPassAndRestamp) {
    test::LiveOpsWorld world("UTC0", Local(2024, 6, 10));
    {
        Launch first("1/6/2024");
        EXPECT_TRUE(first.Shown());
        EXPECT_EQ(first.label->text, "Accept");
        EXPECT_EQ(Stored(), "(absent)");
        first.menu->Accept();
        // The first-time event comes before the general one; a later launch raises just the
        // general one.
        EXPECT_EQ(first.calls, (std::vector<std::string>{"first accepted", "accepted"}));
        EXPECT_FALSE(first.Shown());
        EXPECT_EQ(Stored(), "10/6/2024");
    }
    engine::WallClock::Advance(24h * 5);
    world.Relaunch();
    Launch later("1/6/2024");
    EXPECT_FALSE(later.Shown());
    EXPECT_EQ(later.calls, std::vector<std::string>{"accepted"});
    // Passing writes the date of this launch, 10 June plus five days, over the old one.
    EXPECT_EQ(Stored(), "15/6/2024");
}

TEST(TOSMenu, AcceptingSavesWithoutWaitingForTheDiskAndAFailureIsLogged) {
    test::LiveOpsWorld world("UTC0", Local(2024, 6, 10));
    {
        Launch first("1/6/2024");
        // Made after the launch, so that it is Accept, not the launch, that meets the stalled
        // disk.
        test::StalledSaves stalled(engine::SettingsStore::Shared().File());
        first.menu->Accept();
        EXPECT_FALSE(stalled.GaveUp()) << "accepting waited for the disk";
        EXPECT_FALSE(first.Shown()) << "the panel steps aside with the save still waiting";
        EXPECT_GE(engine::BackgroundFileWriter::Shared().PendingCount(), 1u) << "not saved";
    }
    world.Relaunch();  // reads the file once its writes are done
    EXPECT_EQ(Stored(), "10/6/2024");

    const std::filesystem::path file = engine::SettingsStore::Shared().File();
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // no save can replace it
    world.Relaunch();
    engine::LogCapture log;
    Launch second("1/6/2024");
    second.menu->Accept();
    // The save runs in the background, so its failure may not be logged until the writer has been
    // flushed.
    engine::BackgroundFileWriter::Shared().Flush();
    EXPECT_TRUE(log.ContainsText("Could not save settings to " + file.string()));
    // Removes the directory as it would a file; left behind, it would go on blocking saves.
    std::filesystem::remove(file);
}

TEST(TOSMenu, TermsUpdatedAfterTheAcceptanceShowAgainAndBadDatesShowThePanel) {
    struct Case {
        const char* stored;  // nullptr: absent
        const char* tosDate;
        bool accepted;
    };
    // Dates compare as days, not as text: 31/5/2024 sorts after 1/6/2024 as text but is the
    // earlier day. Accepting on the very day of the terms is enough.
    const Case cases[] = {
        {"1/6/2024", "1/6/2024", true},   {"31/5/2024", "1/6/2024", false},
        {"2/6/2024", "1/6/2024", true},   {"1/1/2024", "31/12/2023", true},
        {nullptr, "1/6/2024", false},     {"yesterday", "1/6/2024", false},
        {"31/2/2024", "1/6/2024", false}, {"1/6/2024", "2024-06-01", false},
        {"1/6/2024", "", false},
    };
    for (const Case& c : cases) {
        // A new world for each case, as the one without a stored date needs the key to be absent.
        test::LiveOpsWorld world("UTC0", Local(2024, 6, 10));
        if (c.stored) engine::SettingsStore::Shared().SetString(TOSMenu::kAcceptedKey, c.stored);
        engine::LogCapture log;
        Launch launch(c.tosDate);
        EXPECT_EQ(!launch.Shown(), c.accepted)
            << (c.stored ? c.stored : "-") << " vs " << c.tosDate;
        EXPECT_EQ(launch.menu->HasAcceptedTOS(), c.accepted);
        // Tied to the date of the terms alone: an unreadable stored date shows the panel without
        // this message.
        const bool badTerms = !DateTime::ParseInvariantDate(c.tosDate);
        EXPECT_EQ(log.ContainsText("is not a d/M/yyyy date"), badTerms) << c.tosDate;
    }
}

TEST(TOSMenu, ThePrivacyPolicyOpensThroughTheLinkOpener) {
    test::LiveOpsWorld world("UTC0", Local(2024, 6, 10));
    engine::test::TempFolder folder;
    engine::test::FakeProgram opener(folder);
    engine::test::EnvOverride env("SKIDWAY_LINK_OPENER", opener.Path().string());
    Launch launch("1/6/2024");
    EXPECT_EQ(launch.menu->URL, MobileGameSystems::Menus::AppLinks::Get().privacyPolicyURL);
    EXPECT_THAT(launch.menu->URL, ::testing::StartsWith("https://"));
    launch.menu->OpenPrivacyPolicy();
    EXPECT_EQ(opener.Calls(1), (std::vector<std::vector<std::string>>{{launch.menu->URL}}));
}

}  // namespace
