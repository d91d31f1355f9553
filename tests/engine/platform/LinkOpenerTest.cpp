/*
 * Checks which links OpenLink accepts and what then reaches the program or handler that opens
 * them. CheckLink gives the verdict; a refused link logs one warning and starts nothing. Most
 * tests point an environment variable at a FakeProgram, which records its arguments from a
 * separate process, so they wait for its calls before comparing.
 */
#include "engine/platform/LinkOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/platform/FakeProgram.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::EnvOverride;
using test::FakeProgram;
using test::TempFolder;

// Addresses that would do something else if a shell ever saw them: each must reach the opener
// as one argument, byte for byte, and nothing must run.
TEST(LinkOpener, ShellMetacharactersReachTheOpenerAsOneArgument) {
    TempFolder folder;
    FakeProgram opener(folder);
    EnvOverride env("SKIDWAY_LINK_OPENER", opener.Path().string());
    // Nothing but an injected touch command would create this file, so its existence would prove
    // that a shell interpreted an address.
    const std::string marker = (folder / "ran").string();
    const std::vector<std::string> addresses = {
        "https://example.com/a;touch " + marker,
        "https://example.com/$(touch " + marker + ")",
        "https://example.com/`touch " + marker + "`",
        "https://example.com/?a=1&b=2|touch " + marker + ">x",
        "http://example.com/it's \"quoted\" *",
        "market://details?id=com.example.game",
        "itms-apps://apps.example.com/app/id1",
    };
    for (const std::string& a : addresses)
        EXPECT_TRUE(OpenLink(a)) << a;

    // The opener runs as its own process and may finish after OpenLink returns, so this waits
    // until all the calls are recorded.
    auto calls = opener.Calls(addresses.size());
    std::vector<std::vector<std::string>> expected;
    for (const std::string& a : addresses)
        expected.push_back({a});
    EXPECT_THAT(calls, ::testing::UnorderedElementsAreArray(expected));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(LinkOpener, RefusesEmptyLinksOtherSchemesAndControlCharacters) {
    TempFolder folder;
    FakeProgram opener(folder);
    EnvOverride env("SKIDWAY_LINK_OPENER", opener.Path().string());
    struct Case {
        std::string address;
        LinkVerdict verdict;
        const char* warning;
    };
    const Case cases[] = {
        {"", LinkVerdict::Empty, "Refused to open an empty link"},
        {"javascript:alert(1)", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"file:///etc/passwd", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"ftp://example.com", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"-https://example.com", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"--help", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"https:", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"https://", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"market:", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {" https://example.com", LinkVerdict::UnsupportedScheme, "only http, https and store"},
        {"https://example.com/a\nb", LinkVerdict::ControlCharacter, "control characters"},
        {std::string("https://example.com/\0x", 21), LinkVerdict::ControlCharacter,
         "control characters"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, spanning both calls: CheckLink and OpenLink together must
        // log exactly one entry.
        LogCapture log;
        EXPECT_EQ(CheckLink(c.address), c.verdict) << c.address;
        EXPECT_FALSE(OpenLink(c.address)) << c.address;
        // Asserted rather than expected, because the next lines index entry 0.
        ASSERT_EQ(log.Entries().size(), 1u) << c.address;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr(c.warning));
    }
    // A last accepted link proves the opener works; it must be the only call.
    EXPECT_TRUE(OpenLink("HTTPS://example.com/last"));
    // The scheme is matched without regard to case, yet the address is passed on as written,
    // capitals included.
    EXPECT_EQ(opener.Calls(1),
              (std::vector<std::vector<std::string>>{{"HTTPS://example.com/last"}}));
}

TEST(LinkOpener, AMissingOpenerIsAWarningNotASuccess) {
    // posix_spawn can report a failed exec because a vfork child shares the parent's memory; a
    // forked child has only its own copy.
    if (std::getenv("SKIDWAY_EMULATED"))
        GTEST_SKIP() << "qemu-user runs posix_spawn's vfork as a fork, so a program that cannot "
                        "be started reads as started (and exits 127)";
    EnvOverride env("SKIDWAY_LINK_OPENER", "/nonexistent/opener");
    LogCapture log;
    EXPECT_FALSE(OpenLink("https://example.com"));
    EXPECT_TRUE(log.ContainsText("Could not open \"https://example.com\""));
}

TEST(LinkOpener, APlatformHandlerSeesOnlyCheckedAddresses) {
    std::vector<std::string> seen;
    SetLinkHandler([&](const std::string& a, std::string&) {
        seen.push_back(a);
        return true;
    });
    // Refused before the handler is called, so it never appears in seen.
    EXPECT_FALSE(OpenLink("intent://x"));
    EXPECT_TRUE(OpenLink("https://example.com"));
    // The handler captures seen by reference, so it must be removed before this test returns; a
    // later OpenLink would otherwise write to a dead vector.
    SetLinkHandler(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace engine
