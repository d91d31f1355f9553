/*
 * Takes the lock on a temporary data folder and follows it from the first holder to the next.
 * Taking it must delete the temporaries left by unfinished writes and keep the finished file; a
 * child process must then be refused, and the lock must be free again once its holder is reset.
 */
#include "engine/platform/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderAtATimeWhichClearsKilledWritesTemporaries) {
    test::TempFolder folder;
    test::WriteFile(folder / "settings.json", "{}");
    test::WriteFile(folder / "settings.json.tmp-4242-1a2b-0", "half a file");
    test::WriteFile(folder / "quests.tmp-99-ff-3", "");
    std::string error;
    auto lock = DataFolderLock::Take(folder.Path(), error);
    ASSERT_TRUE(lock) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.tmp-4242-1a2b-0"));
    EXPECT_FALSE(std::filesystem::exists(folder / "quests.tmp-99-ff-3"));
    EXPECT_EQ(test::ReadFile(folder / "settings.json"), "{}");

    // Another program (flock is per open file, so a child process stands in for it).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, since a failed expectation in its copy of the
    // test would not reach the parent. It leaves with _exit so that the test program's exit
    // handlers and buffered output do not run twice.
    if (child == 0) {
        std::string why;
        // Written after the parent took the lock, so it stands for a write of the running holder:
        // a refused Take must leave it alone.
        test::WriteFile(folder / "purchases.tmp-7-aa-0", "another writer's");
        const bool refused =
            !DataFolderLock::Take(folder.Path(), why) &&
            why == "Skidway is already running with the data folder " + folder.Path().string() &&
            std::filesystem::exists(folder / "purchases.tmp-7-aa-0");
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    lock.reset();
    EXPECT_TRUE(DataFolderLock::Take(folder.Path(), error)) << error;
}

}  // namespace
}  // namespace engine
