// Test support: a private persistent data folder for one test, so tests that run in parallel
// never share a settings store. The shared store is reopened on entry and on exit, and the
// platform services that keep files there (notifications, leaderboard, analytics) are closed, so
// the next use opens them in the folder in force.
#pragma once

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Analytics.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/SettingsStore.h"

namespace test {

class ScopedDataDir {
public:
    ScopedDataDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("skidway-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        if (const char* old = std::getenv("SKIDWAY_DATA_DIR")) previous_ = old;
        ::setenv("SKIDWAY_DATA_DIR", path_.c_str(), 1);
        Reopen();
    }
    ~ScopedDataDir() {
        engine::BackgroundFileWriter::Shared().Flush();  // the test's saves land in its folder
        if (previous_.empty()) {
            ::unsetenv("SKIDWAY_DATA_DIR");
        } else {
            ::setenv("SKIDWAY_DATA_DIR", previous_.c_str(), 1);
        }
        Reopen();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    static void Reopen() {
        engine::SettingsStore::ReopenShared();
        engine::LocalNotifications::SetShared(nullptr);
        engine::LeaderboardService::SetShared(nullptr);
        engine::AnalyticsService::SetShared(nullptr);
    }

    std::filesystem::path path_;
    std::string previous_;
};

}  // namespace test
