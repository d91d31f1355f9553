// The background writer: the caller never waits, the newest contents win, reads see what is
// pending, outcomes arrive on the delivering thread, a write is held back for a bounded time
// (so quick saves coalesce) unless someone waits, and a forked child writes on its own.
#include "engine/platform/BackgroundFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileLock.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::ReadFile;
using test::TempFolder;

const FileWriteOptions kLocked{.lock = true, .merge = nullptr};

class BackgroundFileWriterTest : public ::testing::Test {
protected:
    // Holds the file's lock, so a locked write of it stays in flight until Release.
    void Block(const std::filesystem::path& file) {
        std::string error;
        held_ = FileLock::Acquire(file, error);
        ASSERT_TRUE(held_) << error;
    }
    void Release() { held_.reset(); }

    TempFolder folder;
    std::filesystem::path file = folder / "save";
    // Destroyed (its writes finished) before the folder. Nothing held back: the cases below see
    // a write taken at once.
    BackgroundFileWriter writer{std::chrono::milliseconds(0)};
    std::optional<FileLock> held_;
};

TEST_F(BackgroundFileWriterTest, WritesWaitingForTheDiskCoalesceAndTheNewestWins) {
    Block(file);
    std::vector<std::string> heard;
    auto note = [&heard](std::string name) {
        return [&heard, name](bool ok, const std::string&) {
            heard.push_back(name + (ok ? " ok" : " failed"));
        };
    };
    for (const char* text : {"first", "second", "third"}) {
        std::string contents = text;
        writer.Write(file, contents, note(text), kLocked);  // returns with the disk blocked
        EXPECT_TRUE(contents.empty()) << "taken over";
    }
    std::string pending;
    ASSERT_TRUE(writer.PendingContents(file, pending));
    EXPECT_EQ(pending, "third");
    EXPECT_FALSE(writer.PendingContents(folder / "other", pending));
    EXPECT_GE(writer.PendingCount(), 1u);
    writer.DeliverOutcomes();
    EXPECT_TRUE(heard.empty()) << "nothing is reported before it is done";

    Release();
    writer.Flush();
    EXPECT_EQ(ReadFile(file), "third");
    EXPECT_EQ(writer.PendingCount(), 0u);
    EXPECT_FALSE(writer.PendingContents(file, pending));
    // Each caller hears the outcome of the write that carried its contents or newer ones.
    EXPECT_THAT(heard, ::testing::ElementsAre("first ok", "second ok", "third ok"));
}

TEST_F(BackgroundFileWriterTest, AWaitedWriteLandsAfterTheEarlierOnesOfItsFile) {
    std::string contents = "in the background";
    writer.Write(file, contents);
    std::string error;
    EXPECT_TRUE(writer.WriteAndWait(file, "waited for", error)) << error;
    EXPECT_EQ(ReadFile(file), "waited for");
    writer.Flush();
    EXPECT_EQ(ReadFile(file), "waited for");
}

TEST_F(BackgroundFileWriterTest, AWriteIsHeldBackWithinItsBoundUnlessSomeoneWaits) {
    {
        BackgroundFileWriter held(std::chrono::seconds(5));
        std::string contents = "first";
        held.Write(file, contents);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(std::filesystem::exists(file)) << "written at once, not held back";
        contents = "second";
        held.Write(file, contents);
        held.Flush();  // a flush holds nothing back
        EXPECT_EQ(ReadFile(file), "second");
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(held.WriteAndWait(file, "waited for", error)) << error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4))
            << "a waited write was held back";
        contents = "at exit";
        held.Write(file, contents);
    }
    EXPECT_EQ(ReadFile(file), "at exit") << "the writer's end holds nothing back";

    // Nobody waits: the write lands by itself once its time is up.
    BackgroundFileWriter held(std::chrono::milliseconds(100));
    std::string contents = "by itself";
    held.Write(file, contents);
    bool landed = false;
    for (int i = 0; i < 500 && !landed; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        landed = ReadFile(file) == "by itself";
    }
    EXPECT_TRUE(landed);
}

TEST_F(BackgroundFileWriterTest, AFailureIsReportedWithTheFileAndTheReason) {
    test::WriteFile(folder / "blocker", "a file, not a folder");
    const auto target = folder / "blocker" / "save";
    std::optional<std::string> reason;
    std::string contents = "x";
    writer.Write(target, contents, [&](bool ok, const std::string& error) {
        EXPECT_FALSE(ok);
        reason = error;
    });
    std::string silent = "y";
    LogCapture log;
    writer.Write(folder / "blocker" / "other", silent);  // no callback: the failure is logged
    writer.Flush();
    ASSERT_TRUE(reason);
    EXPECT_THAT(*reason, ::testing::HasSubstr("blocker"));
    EXPECT_TRUE(log.ContainsText("Could not write " + (folder / "blocker" / "other").string()));
    std::string error;
    EXPECT_FALSE(writer.WriteAndWait(target, "z", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(BackgroundFileWriterTest, AForkedChildWritesOnItsOwnAndLeavesTheParentsWrites) {
#if defined(__SANITIZE_ADDRESS__)
    // Forked while the writer thread allocates, the child would find the sanitizer's allocator
    // locked (the C library's own allocator copes with that), and no wait makes that certain.
    GTEST_SKIP() << "fork beside a running thread is not safe under AddressSanitizer";
#endif
    if (std::getenv("SKIDWAY_EMULATED"))
        GTEST_SKIP() << "qemu-user fails its own assertions when a process with threads forks";
    Block(file);
    std::string contents = "parent";
    writer.Write(file, contents, {}, kLocked);  // in flight in the parent's writer thread
    // Let that thread take the write and wait at the lock, so the fork finds it in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto childFile = folder / "child";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string text = "child";
        writer.Write(childFile, text);
        writer.Flush();  // hangs if the child waited for the parent's write
        ::_exit(ReadFile(childFile) == "child" && writer.PendingCount() == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Release();
    writer.Flush();
    EXPECT_EQ(ReadFile(file), "parent");
}

}  // namespace
}  // namespace engine
