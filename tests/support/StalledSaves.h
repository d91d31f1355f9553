// Test support: holds a file's lock (FileLock) so that the background writer's locked writes
// of it (every settings-store save) wait. A call that returns while they wait did not wait for
// the disk; one that does wait would wait for ever, so the lock is let go after `patience`,
// and GaveUp() says the test was stuck on it.
//
//   test::StalledSaves stalled(engine::SettingsStore::Shared().File());
//   slider.SetValue(0.5f);                 // must return with the save still waiting
//   EXPECT_FALSE(stalled.GaveUp());
//   stalled.Release();
//   engine::BackgroundFileWriter::Shared().Flush();
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/FileLock.h"

namespace test {

class StalledSaves {
public:
    explicit StalledSaves(const std::filesystem::path& file,
                          std::chrono::milliseconds patience = std::chrono::seconds(5)) {
        std::string error;
        lock_ = engine::FileLock::Acquire(file, error);
        EXPECT_TRUE(lock_) << error;
        watchdog_ = std::thread([this, patience] {
            std::unique_lock hold(mutex_);
            if (!released_.wait_for(hold, patience, [this] { return release_; })) gaveUp_ = true;
            lock_.reset();
        });
    }
    ~StalledSaves() { Release(); }
    StalledSaves(const StalledSaves&) = delete;
    StalledSaves& operator=(const StalledSaves&) = delete;

    // Lets the waiting writes go on.
    void Release() {
        {
            std::lock_guard hold(mutex_);
            release_ = true;
        }
        released_.notify_one();
        if (watchdog_.joinable()) watchdog_.join();
    }
    // True when the lock had to be let go because the test waited for it.
    bool GaveUp() const {
        std::lock_guard hold(mutex_);
        return gaveUp_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::optional<engine::FileLock> lock_;
    bool release_ = false;
    bool gaveUp_ = false;
    std::thread watchdog_;
};

}  // namespace test
