// The desktop analytics service: the dependency check makes sure the event file can be
// appended to (Available, else UnavailablePermission); each event becomes one JSON line,
//   {"timeMs": 1767225600000, "event": "run_end", "params": {"score": 812}}
// appended to `analytics.jsonl` in the data folder (timeMs: wall-clock milliseconds since
// 1970-01-01 UTC) on a thread of its own (LineAppender.h): an event's frame opens no file. The
// check runs on a worker thread the service joins when it is destroyed. The file is bounded: once
// it holds more than `maxBytes` (1 MiB unless told) it becomes `analytics.jsonl.1` (replacing the
// one before) and a new file starts, so the events of a long-played game take at most twice that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/Analytics.h"

namespace engine {

// The event's line as the JSON tree writes it (keys sorted, no spaces), straight into `line`;
// false for what only the tree writes (reals, texts to escape, parameters out of order).
bool WriteEventLine(std::string_view name, const AnalyticsParameters& parameters,
                    std::int64_t timeMs, std::string& line);

class DesktopAnalytics : public AnalyticsService {
public:
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

    explicit DesktopAnalytics(std::filesystem::path file, std::uintmax_t maxBytes = kMaxFileBytes);
    ~DesktopAnalytics() override;

    std::shared_ptr<AsyncResult<AnalyticsStatus>> CheckDependencies() override;
    std::shared_ptr<AnalyticsApp> DefaultApp() override;
    // Blocks until every event logged so far is in the file.
    void Flush();

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    std::vector<std::thread> workers_;
    std::shared_ptr<AnalyticsApp> app_;
};

}  // namespace engine
