// The desktop analytics service: the dependency check makes sure the event file can be
// appended to (Available, else UnavailablePermission); each event becomes one JSON line,
//   {"timeMs": 1767225600000, "event": "run_end", "params": {"score": 812}}
// appended to `analytics.jsonl` in the data folder (timeMs: wall-clock milliseconds since
// 1970-01-01 UTC). The check runs on a worker thread the service joins when it is destroyed.
#pragma once

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

class DesktopAnalytics : public AnalyticsService {
public:
    explicit DesktopAnalytics(std::filesystem::path file);
    ~DesktopAnalytics() override;

    std::shared_ptr<AsyncResult<AnalyticsStatus>> CheckDependencies() override;
    std::shared_ptr<AnalyticsApp> DefaultApp() override;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<std::thread> workers_;
    std::shared_ptr<AnalyticsApp> app_;
};

}  // namespace engine
