/*
 * Checks which messages AdvancedLog lets through to the engine log, at which level and with what
 * text. A message can be dropped by its debug-only flag in a release build, by its platform mask,
 * or by a category that is switched off; an unknown category keeps the message but marks it. The
 * platform and the two category resources are process-wide state, so the fixture resets them
 * around each test. Tests then log inside a LogCapture and compare its entries as a whole.
 */
#include "foundations/AdvancedLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Build.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "foundations/AdvancedLogEnabledData.h"
#include "foundations/AdvancedLogTypeData.h"
#include "tests/engine/platform/TempFolder.h"

using engine::BuildTarget;
using engine::LogLevel;
using Thornquill::AdvancedLog;
using Thornquill::AdvancedLogEnabledData;
using Thornquill::AdvancedLogTypeData;
using Thornquill::PlatformSettings;

namespace {

// Appended straight after the message text, newline included. The tests compare whole strings, so
// a change to the wording in AdvancedLog has to be made here too.
const std::string kInvalid =
    "\n<color=red>Logging with invalid type. Ensure that type exists in "
    "AdvancedLogSettings.</color>";

// Each test starts from the shipped resources, a fresh platform and the compiled build, and
// leaves them so.
class AdvancedLogTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so this runs before each body and the
    // destructor after it, even when an assertion ended the body early.
    AdvancedLogTest() { Restore(); }
    ~AdvancedLogTest() override { Restore(); }
    static void Restore() {
        engine::Resources::UnloadAll();
        engine::Build::Reset();
        // Comes after the build reset, so the platform cannot be taken again from a target that is
        // about to be replaced.
        AdvancedLog::ResetPlatformState();
    }
    static void Build(BuildTarget target, bool development) {
        engine::Build::SetTarget(target);
        engine::Build::SetDevelopmentBuild(development);
        // The platform is remembered once taken; without this reset a new target would not change
        // the platform filter.
        AdvancedLog::ResetPlatformState();
    }
    // The category list and flags of the test, in place of the shipped ones.
    static void Categories(std::vector<std::string> types, std::deque<bool> enabled) {
        // ASSERT macros need a void function and return from this helper alone, not from the test
        // that called it.
        ASSERT_NE(AdvancedLogTypeData::Instance(), nullptr);
        ASSERT_NE(AdvancedLogEnabledData::Instance(), nullptr);
        // Edits the cached instances in place. The fixture's UnloadAll drops them, so the next
        // test reads the shipped lists again.
        AdvancedLogTypeData::Instance()->types = std::move(types);
        AdvancedLogEnabledData::Instance()->enabledTypes = std::move(enabled);
    }
};

// Keeps the two parts of a log entry that the tests compare. The printer quotes and escapes the
// message, so the newline in the invalid-type mark shows up in failure output.
struct Written {
    LogLevel level;
    std::string message;
    friend bool operator==(const Written&, const Written&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Written& w) {
        return os << static_cast<int>(w.level) << ": " << ::testing::PrintToString(w.message);
    }
};

std::vector<Written> Entries(const engine::LogCapture& log) {
    std::vector<Written> out;
    for (const engine::LogEntry& e : log.Entries())
        out.push_back({e.level, e.message});
    return out;
}

}  // namespace

TEST_F(AdvancedLogTest, AnUncategorisedMessageWithDefaultsIsWrittenEverywhere) {
    const BuildTarget targets[] = {BuildTarget::StandaloneLinux,
                                   BuildTarget::StandaloneWindows,
                                   BuildTarget::StandaloneOSX,
                                   BuildTarget::Android,
                                   BuildTarget::iOS,
                                   BuildTarget::WebGL};
    for (BuildTarget target : targets) {
        for (bool development : {false, true}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(target) << " " << development);
            Build(target, development);
            // Made anew for each combination, so it holds just the three messages below.
            engine::LogCapture log;
            AdvancedLog::Log("x");
            AdvancedLog::LogWarning("w");
            AdvancedLog::LogError("e");
            EXPECT_EQ(Entries(log), (std::vector<Written>{{LogLevel::Info, "x"},
                                                          {LogLevel::Warning, "w"},
                                                          {LogLevel::Error, "e"}}));
        }
    }
}

TEST_F(AdvancedLogTest, BuildPlatformAndCategoryFilters) {
    Categories({"Gameplay", "Audio"}, {true, false});
    struct Case {
        const char* what;
        BuildTarget target;
        bool development;
        // Present or absent, it picks the overload to call: with a category index or without one.
        std::optional<int32_t> index;  // none: no category
        bool debugOnly;
        PlatformSettings platforms;
        std::optional<std::string> expected;  // none: dropped
    };
    const auto Android = BuildTarget::Android;
    const auto Linux = BuildTarget::StandaloneLinux;
    const auto All = PlatformSettings::All;
    // The build and platform filters win over the invalid mark: index 5 in a release build and
    // index 2 on the wrong platform are dropped, while index 2 alone, past a list of two, is
    // written with the mark. An empty platform mask matches nothing, so its message is dropped.
    const Case cases[] = {
        {"debug only, release", Android, false, std::nullopt, true, All, std::nullopt},
        {"debug only, release, category on", Android, false, 0, true, All, std::nullopt},
        {"debug only, release, bad category", Android, false, 5, true, All, std::nullopt},
        {"debug only, development", Android, true, std::nullopt, true, All, "m"},
        {"debug only, development, category on", Android, true, 0, true, All, "m"},
        {"mobile on Android", Android, false, std::nullopt, false, PlatformSettings::Mobile, "m"},
        {"standalone on Android", Android, false, std::nullopt, false, PlatformSettings::Standalone,
         std::nullopt},
        {"standalone on Linux", Linux, false, std::nullopt, false, PlatformSettings::Standalone,
         "m"},
        {"console on Linux", Linux, false, 0, false, PlatformSettings::Console, std::nullopt},
        {"no platform at all", Linux, false, std::nullopt, false, PlatformSettings{}, std::nullopt},
        {"category on", Linux, false, 0, false, All, "m"},
        {"category off", Linux, false, 1, false, All, std::nullopt},
        {"index past the list", Linux, false, 2, false, All, "m" + kInvalid},
        {"negative index", Linux, false, -1, false, All, "m" + kInvalid},
        {"bad index, wrong platform", Linux, false, 2, false, PlatformSettings::Mobile,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.target, c.development);
        engine::LogCapture log;
        if (c.index) {
            // The type of the second argument selects the overload: an int32_t is a category
            // index, a bool is the debug-only flag.
            AdvancedLog::LogWarning("m", *c.index, c.debugOnly, c.platforms);
        } else {
            AdvancedLog::LogWarning("m", c.debugOnly, c.platforms);
        }
        std::vector<Written> expected;
        // A dropped message expects an empty capture, so a stray warning about the drop would fail
        // the case too.
        if (c.expected) expected.push_back({LogLevel::Warning, *c.expected});
        EXPECT_EQ(Entries(log), expected);
    }
}

TEST_F(AdvancedLogTest, CategoriesByName) {
    // Names and flags pair up by position: "Audio" is off, "UI" on, the second "Audio" on, and
    // "Save" at index 3 has no flag.
    Categories({"Audio", "UI", "Audio", "Save"}, {false, true, true});
    struct Case {
        const char* type;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"UI", "m"},
        {"Audio", std::nullopt},  // the first "Audio" is off; the second, on, is never used
        {"Save", std::nullopt},   // no flag for it: off
        {"ui", "m" + kInvalid},   // names are case-sensitive
        {"", "m" + kInvalid},
        {"Network", "m" + kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::LogCapture log;
        // A const char* converts to bool more readily than to std::string_view, so without an
        // overload for it the name would be taken as the debug-only flag. Both forms are therefore
        // tried.
        AdvancedLog::LogError("m", c.type);                    // a text literal
        AdvancedLog::LogError("m", std::string_view(c.type));  // any other text
        std::vector<Written> expected;
        // Two copies, one for each of the calls above.
        if (c.expected) expected.assign(2, {LogLevel::Error, *c.expected});
        EXPECT_EQ(Entries(log), expected);
    }
    EXPECT_EQ(AdvancedLogTypeData::Instance()->GetTypeIndex("Audio"), 0);
    EXPECT_EQ(AdvancedLogTypeData::Instance()->GetTypeIndex("Save"), 3);
    // The same -1 that, passed as an index, marks a message as invalid.
    EXPECT_EQ(AdvancedLogTypeData::Instance()->GetTypeIndex("Missing"), -1);
}

TEST_F(AdvancedLogTest, AShortFlagListSwitchesTheRestOff) {
    Categories({"Gameplay", "Audio"}, {true});
    engine::LogCapture log;
    // Index 1 is a known category without a flag, so the message is dropped rather than marked as
    // invalid.
    AdvancedLog::Log("m", 1);
    AdvancedLog::Log("n", 0);
    EXPECT_EQ(Entries(log), (std::vector<Written>{{LogLevel::Info, "n"}}));
}

TEST_F(AdvancedLogTest, ThePlatformIsTakenOncePerProcess) {
    Build(BuildTarget::Android, false);
    // Reading the state fixes it at Android; the target set next has no effect until the state is
    // reset.
    EXPECT_EQ(AdvancedLog::PlatformState(), PlatformSettings::Android);
    engine::Build::SetTarget(BuildTarget::StandaloneLinux);
    engine::LogCapture log;
    AdvancedLog::Log("still android", false, PlatformSettings::Android);
    AdvancedLog::ResetPlatformState();  // a relaunch
    AdvancedLog::Log("not android now", false, PlatformSettings::Android);
    EXPECT_EQ(AdvancedLog::PlatformState(), PlatformSettings::StandaloneLinux);
    EXPECT_EQ(Entries(log), (std::vector<Written>{{LogLevel::Info, "still android"}}));
}

TEST_F(AdvancedLogTest, MissingResourcesKeepMessagesMarkedAndAreLoadedOnceTheyExist) {
    engine::test::TempFolder folder;
    // Points resource lookup at an empty folder. Being declared after the folder, it is destroyed
    // first, so the override ends before the folder object does.
    engine::test::EnvOverride env("SKIDWAY_ASSETS_DIR", folder.Path().string());
    std::filesystem::create_directories(folder / "resources");
    engine::LogCapture log;
    // With no category list, neither an index nor a name can be found, so both messages are kept
    // and marked.
    AdvancedLog::Log("a", 0);
    AdvancedLog::Log("b", "Gameplay");
    EXPECT_EQ(Entries(log), (std::vector<Written>{{LogLevel::Info, "a" + kInvalid},
                                                  {LogLevel::Info, "b" + kInvalid}}));

    // A failed load must not be remembered: the file written now has to be found by the next call,
    // without UnloadAll.
    engine::test::WriteFile(
        engine::Resources::PathOf("AdvancedLogTypeData"),
        R"({"type": "AdvancedLogTypeData", "fields": {"types": ["Gameplay"]}})");
    log.Clear();
    AdvancedLog::Log("c", "Gameplay");  // the categories exist now, the flags do not: off
    EXPECT_TRUE(log.Entries().empty());

    engine::test::WriteFile(
        engine::Resources::PathOf("AdvancedLogEnabledData"),
        R"({"type": "AdvancedLogEnabledData", "fields": {"enabledTypes": [true]}})");
    AdvancedLog::Log("d", "Gameplay");
    EXPECT_EQ(Entries(log), (std::vector<Written>{{LogLevel::Info, "d"}}));
}

TEST_F(AdvancedLogTest, TheShippedCategoriesAndFlagsMatch) {
    const AdvancedLogTypeData* types = AdvancedLogTypeData::Instance();
    const AdvancedLogEnabledData* enabled = AdvancedLogEnabledData::Instance();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(enabled, nullptr);
    EXPECT_FALSE(types->types.empty());
    // Flags are matched by position, and a short list silently switches the remaining categories
    // off.
    EXPECT_EQ(enabled->enabledTypes.size(), types->types.size());
    // A set drops duplicates, so equal sizes mean unique names. A repeated name could never be
    // reached by name, since lookup stops at the first.
    EXPECT_EQ(std::set<std::string>(types->types.begin(), types->types.end()).size(),
              types->types.size());
    // Cached while it exists.
    EXPECT_EQ(AdvancedLogTypeData::Instance(), types);
}
