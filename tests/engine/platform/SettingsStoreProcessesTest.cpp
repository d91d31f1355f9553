// Two programs sharing one settings file: separate processes (fork) saving at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// Runs `body` in a child process; the child's exit status is 0 when `body` returns true.
pid_t Spawn(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    return pid;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(SettingsStoreProcessesTest, TwoProgramsSavingAtOnceLeaveOneWholeFile) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    constexpr int kSaves = 40;
    // Large enough that a write takes a while, so the two writers overlap.
    auto writer = [&](char letter) {
        return [&, letter] {
            SettingsStore store(file);
            store.SetString("writer", std::string(1, letter));
            store.SetString("payload", std::string(256 * 1024, letter));
            for (int i = 0; i < kSaves; ++i) {
                if (!store.Save()) return false;
            }
            return true;
        };
    };
    const pid_t a = Spawn(writer('a'));
    const pid_t b = Spawn(writer('b'));

    // Meanwhile every read sees one writer's complete file.
    int reads = 0, wholeReads = 0;
    auto readWhole = [&] {
        std::ifstream in(file, std::ios::binary);
        if (!in) return true;  // not written yet (decided by the open, not a later look)
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) return false;
        const std::string who = doc["strings"]["writer"].get<std::string>();
        return who.size() == 1 &&
               doc["strings"]["payload"].get<std::string>() == std::string(256 * 1024, who[0]);
    };
    for (int i = 0; i < 200; ++i, ++reads) {
        if (readWhole()) ++wholeReads;
    }
    EXPECT_EQ(ExitStatus(a), 0) << "a save reported failure";
    EXPECT_EQ(ExitStatus(b), 0) << "a save reported failure";
    EXPECT_EQ(wholeReads, reads);
    EXPECT_TRUE(readWhole());
    const std::string writerLeft = SettingsStore(file).GetString("writer");
    EXPECT_TRUE(writerLeft == "a" || writerLeft == "b") << writerLeft;
    for (const auto& entry : fs::directory_iterator(temp.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.lock") << name;
    }
}

}  // namespace
}  // namespace engine
