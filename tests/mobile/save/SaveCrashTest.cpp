// A save killed at any moment, and two processes saving one file together, never leave a file
// that reads as anything but a whole record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "SaveRecord.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "mobile/save/DataSaveLoad.h"
#include "tests/support/DataDir.h"

namespace MobileGameSystems {
namespace {

using test::SaveRecord;

// A record whose parts agree with each other, so a torn or mixed file is caught.
SaveRecord MakeRecord(int writer, int n) {
    SaveRecord r;
    r.value = writer * 1'000'000 + n;
    r.text.assign(static_cast<std::size_t>(200 + (n * 7919) % 6000),
                  static_cast<char>('a' + n % 26));
    r.list = {writer, n, static_cast<int32_t>(r.text.size())};
    return r;
}

bool IsWhole(const SaveRecord& r) {
    if (r.list.size() != 3) return false;
    const int writer = r.list[0], n = r.list[1];
    return r == MakeRecord(writer, n);
}

[[noreturn]] void SaveForever(int writer, int count) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (int n = 0; count < 0 || n < count; ++n) {
        DataSaveLoad::SaveObject("crash", MakeRecord(writer, n), false, [](bool) {});
        // Saves back to back, each written at once: the writer would otherwise hold them back
        // and coalesce them into one write a second, and few kills would land inside a write.
        engine::BackgroundFileWriter::Shared().Flush();
    }
    engine::BackgroundFileWriter::Shared().Flush();  // as the game does when it quits
    ::_exit(0);
}

enum class Outcome { Whole, Missing, Broken };

Outcome ReadBack() {
    Outcome outcome = Outcome::Missing;
    engine::LogCapture quiet;
    DataSaveLoad::ReadSavedObject<SaveRecord>(
        "crash", [&](SaveRecord r) { outcome = IsWhole(r) ? Outcome::Whole : Outcome::Broken; },
        [&] {
            outcome =
                quiet.ContainsText("Failed to load file") ? Outcome::Broken : Outcome::Missing;
        });
    return outcome;
}

class SaveCrashTest : public ::testing::Test {
protected:
    // True once a save has put the file in place (a fresh child can take longer than the whole
    // kill window to get there: under an emulator, translating the save's code first).
    bool WaitForFile() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(data.Path() / "crash")) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return true;
    }

    test::ScopedDataDir data;
    test::DeviceIdOverride device{"crash-test-device"};
};

TEST_F(SaveCrashTest, KilledAtRandomMomentsTheFileIsAlwaysAWholeRecord) {
    std::mt19937 random(12345);
    int whole = 0, missing = 0, broken = 0;
    constexpr int kKills = 200;
    for (int i = 0; i < kKills; ++i) {
        // Each kill lands at a random moment of this child's saving, after its first save.
        std::filesystem::remove(data.Path() / "crash");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(i, -1);
        if (!WaitForFile()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "no save in 30 s";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        switch (ReadBack()) {
            case Outcome::Whole:
                ++whole;
                break;
            case Outcome::Missing:
                ++missing;
                break;
            case Outcome::Broken:
                ++broken;
                break;
        }
    }
    // A temporary left behind marks a kill that landed inside a write.
    int insideWrite = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        insideWrite += entry.path().filename().string().rfind("crash.tmp-", 0) == 0;
    }
    std::printf("kills %d: whole %d, not yet written %d, broken %d; %d inside a write\n", kKills,
                whole, missing, broken, insideWrite);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(whole, kKills);  // a replaced file is never missing
}

TEST_F(SaveCrashTest, TwoProcessesSavingAtOnceLeaveOneWholeRecordOrTheOther) {
    constexpr int kSaves = 150;
    pid_t a = ::fork();
    ASSERT_GE(a, 0);
    if (a == 0) SaveForever(1, kSaves);
    pid_t b = ::fork();
    ASSERT_GE(b, 0);
    if (b == 0) SaveForever(2, kSaves);
    int reads = 0, broken = 0;
    while (a > 0 || b > 0) {
        for (pid_t* child : {&a, &b}) {
            if (*child > 0 && ::waitpid(*child, nullptr, WNOHANG) == *child) *child = -1;
        }
        broken += ReadBack() == Outcome::Broken;
        ++reads;
    }
    std::printf("%d reads while two processes saved %d times each\n", reads, kSaves);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads during the saves";
    EXPECT_EQ(ReadBack(), Outcome::Whole);
}

}  // namespace
}  // namespace MobileGameSystems
