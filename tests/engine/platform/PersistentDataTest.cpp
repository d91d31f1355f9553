/*
 * Checks which folder PersistentDataPath picks from three environment variables and that it
 * creates that folder. SKIDWAY_DATA_DIR is used as it stands and comes first, then XDG_DATA_HOME,
 * then HOME, the last two with a subfolder added. Every test sets or clears the variables that
 * could decide the result, so the machine's own settings have no say.
 */
#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using test::EnvOverride;
using test::TempFolder;

// A variable that is nullopt is unset, while "" is set but empty. The two are separate cases that
// must lead to the same fallback.
struct FolderCase {
    const char* name;
    std::optional<std::string> dataDir;  // relative to the temp folder; "" stays empty
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};

TEST(PersistentDataTest, FollowsTheEnvironmentAndCreatesTheFolder) {
    const FolderCase cases[] = {
        {"explicit folder wins", "data/deep", "xdg", "home", "data/deep"},
        {"empty explicit folder is ignored", "", "xdg", "home", "xdg/skidway"},
        {"XDG data home", std::nullopt, "xdg", "home", "xdg/skidway"},
        {"empty XDG falls to HOME", std::nullopt, "", "home", "home/.local/share/skidway"},
        {"HOME only", std::nullopt, std::nullopt, "home", "home/.local/share/skidway"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        auto inTemp = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            // An empty value must go through untouched: joined to the temp folder it would become
            // that folder's own path, and the case would no longer test an empty variable.
            if (!v || v->empty()) return v;
            return (temp / *v).string();
        };
        EnvOverride dataDir("SKIDWAY_DATA_DIR", inTemp(c.dataDir));
        EnvOverride xdg("XDG_DATA_HOME", inTemp(c.xdg));
        EnvOverride home("HOME", inTemp(c.home));

        std::filesystem::path folder = PersistentDataPath();
        EXPECT_EQ(folder, temp / c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(PersistentDataPath(), folder);  // a second call finds it in place
    }
}

// The XDG rules: a relative XDG_DATA_HOME is invalid and ignored.
TEST(PersistentDataTest, ARelativeXdgDataHomeIsIgnored) {
    TempFolder temp;
    // Cleared because an explicit folder would win before XDG_DATA_HOME was looked at.
    EnvOverride dataDir("SKIDWAY_DATA_DIR", std::nullopt);
    EnvOverride xdg("XDG_DATA_HOME", "relative/data");
    EnvOverride home("HOME", temp.Path().string());
    EXPECT_EQ(PersistentDataPath(), temp / ".local/share/skidway");
    // A relative path would have been created under the working directory, so its absence there
    // shows that the value was not used.
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST(PersistentDataTest, UncreatableFolderIsReportedButStillReturned) {
    TempFolder temp;
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has.
    test::WriteFile(temp / "file", "x");
    EnvOverride dataDir("SKIDWAY_DATA_DIR", (temp / "file" / "sub").string());
    LogCapture capture;
    EXPECT_EQ(PersistentDataPath(), temp / "file" / "sub");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Entries()[0].message.find("data folder"), std::string::npos);
}

}  // namespace
}  // namespace engine
