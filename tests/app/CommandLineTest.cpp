/*
 * Runs argument lists through ParseCommandLine inside the test process and checks what comes back:
 * the exit code, the filled options and the text for each stream. Parse gathers these into one
 * Parsed, so no real output stream is touched. Usage errors must give 2 and write only to err,
 * while --help and --version must give 0 and write only to out.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/PersistentData.h"
#include "tests/support/DataDir.h"

namespace {

struct Parsed {
    // Empty when parsing asks for no exit, which is how accepted options are told from --help,
    // where it holds 0.
    std::optional<int> exit;
    AppOptions options;
    std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
    // Parsing expects the program's name at index 0, so the cases list only what follows it.
    args.insert(args.begin(), "skidway");
    Parsed p;
    std::ostringstream out, err;
    p.exit = ParseCommandLine(static_cast<int>(args.size()), args.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLine, UsageErrorsExitWithTwoAndOneShortLine) {
    // Covers both malformed text and well-formed values out of range: 2147483648 is one past the
    // largest 32-bit int, and 2027-02-30 is no calendar day. The last case pairs a good date with
    // --replay, so the combination itself is refused.
    const std::vector<std::vector<const char*>> cases = {
        {"--frames", "abc"},
        {"--frames", "-1"},
        {"--frames", "99999999999"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},  // one beyond the largest seed
        {"--seed", "1.5"},
        {"--seed"},
        {"--no-such-option"},
        {"stray"},
#if SKIDWAY_WINDOW
        {"--screenshot", "/no/such/folder/shot.png"},
#else
        {"--screenshot", "shot.png"},  // no window, no such option
        {"--debug-overlay"},
#endif
        {"--runs", "0"},
        {"--runs", "-3"},
        {"--runs", "2147483648"},
        {"--daily", "2027-02-30"},
        {"--daily", "4 Jan 2027"},
        {"--daily", "2027-01-04", "--replay", "run.replay"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + std::string(" ") + (args.size() > 1 ? args[1] : ""));
        const Parsed p = Parse(args);
        ASSERT_TRUE(p.exit.has_value());
        EXPECT_EQ(*p.exit, 2);
        EXPECT_TRUE(p.err.starts_with("skidway: ")) << p.err;
        // The first newline must also be the last character. Empty text would pass this line
        // alone, since npos equals 0 - 1 in size_t, but the prefix check above already rejects it.
        EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line: " << p.err;
        EXPECT_LT(p.err.size(), 120u) << p.err;
        EXPECT_TRUE(p.out.empty());
    }
}

TEST(CommandLine, ValidOptionsAreTakenWholeAndTheLargestSeedIsKept) {
    const Parsed p = Parse({"--headless", "--frames", "0", "--seed", "18446744073709551615",
                            "--autoplay", "--fixed-dt"});
    EXPECT_FALSE(p.exit.has_value()) << p.err;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 0);
    EXPECT_EQ(p.options.seed, UINT64_MAX);
    EXPECT_TRUE(p.options.autoplay && p.options.fixedDt);
    // A seed not given stays empty, so it can be told from a seed of 0.
    EXPECT_FALSE(Parse({}).options.seed.has_value());
    EXPECT_EQ(Parse({"--runs", "3", "--daily", "2027-01-04"}).options.daily,
              engine::DateTime::FromDate(2027, 1, 4, 0, 0, 0, 0, engine::DateTimeKind::Utc));
}

#if SKIDWAY_WINDOW
TEST(CommandLine, TheScreenshotGoesIntoAnExistingFolderOnly) {
    test::ScopedDataDir data;
    const std::string inData = (engine::PersistentDataPath() / "shot.png").string();
    EXPECT_FALSE(Parse({"--screenshot", inData.c_str()}).exit.has_value());
    const std::string missing = (engine::PersistentDataPath() / "new" / "shot.png").string();
    EXPECT_EQ(Parse({"--screenshot", missing.c_str()}).exit, 2);
    // Refusing the path must leave the disk as it was, without creating the folder.
    EXPECT_FALSE(std::filesystem::exists(engine::PersistentDataPath() / "new"));
}
#endif

TEST(CommandLine, HelpSaysWhereThePlayersDataIsKept) {
    test::ScopedDataDir data;
    const Parsed p = Parse({"--help"});
    EXPECT_EQ(p.exit, 0);
    EXPECT_NE(p.out.find("--seed"), std::string::npos);
    EXPECT_NE(p.out.find(engine::PersistentDataPath().string()), std::string::npos) << p.out;
    EXPECT_TRUE(p.err.empty());
    // Every variable the program reads is listed; numbers say they are numbers.
    for (const char* variable :
         {"SKIDWAY_DATA_DIR", "SKIDWAY_ASSETS_DIR", "SKIDWAY_DEVICE_ID", "SKIDWAY_PLAYER_NAME",
          "SKIDWAY_TIME_SERVER", "SKIDWAY_LINK_OPENER", "SKIDWAY_NOTIFIER", "XDG_DATA_HOME"})
        EXPECT_NE(p.out.find(variable), std::string::npos) << variable;
    for (const char* option : {"--frames INT", "--seed UINT", "--runs INT"})
        EXPECT_NE(p.out.find(option), std::string::npos) << option << " in " << p.out;
}

TEST(CommandLine, VersionPrintsOneLineAndExitsZero) {
    const Parsed p = Parse({"--version"});
    EXPECT_EQ(p.exit, 0);
    EXPECT_TRUE(p.out.starts_with("skidway ")) << p.out;
    EXPECT_EQ(p.out.find('\n'), p.out.size() - 1) << p.out;
    EXPECT_TRUE(p.err.empty());
}

}  // namespace
