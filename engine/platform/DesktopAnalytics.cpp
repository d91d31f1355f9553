/*
 * Records analytics events by appending one JSON object per line to a local file.
 * CheckDependencies tests on a worker thread whether that file can be opened and delivers the
 * status through an AsyncResult, while LogEvent writes on the caller's thread. The service and its
 * app share only the path, each holding its own copy.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/ServiceSlot.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs on the worker: no logging (the log belongs to the main thread), only the result.
AnalyticsStatus CheckFile(const fs::path& file) {
    std::error_code ec;
    // The error code is ignored because opening the file below decides the result.
    fs::create_directories(file.parent_path(), ec);
    // Append mode creates a missing file but leaves existing events untouched, so the check can
    // run at any time.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    return out ? AnalyticsStatus::Available : AnalyticsStatus::UnavailablePermission;
}

class JsonLinesApp : public AnalyticsApp {
public:
    explicit JsonLinesApp(fs::path file) : file_(std::move(file)) {}

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        json params = json::object();
        // A repeated key keeps its last value.
        for (const auto& [key, value] : parameters)
            std::visit([&, &key = key](const auto& v) { params[key] = v; }, value);
        json line = {{"timeMs", ToUnixMilliseconds(WallClock::Now())},
                     {"event", std::string(name)},
                     {"params", params}};
        std::ofstream out(file_, std::ios::app | std::ios::binary);
        // Compact output escapes line breaks inside strings, so each event stays on one line. The
        // replace handler substitutes invalid UTF-8 where dump would otherwise throw.
        out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // Flushing before the test brings out write errors that would otherwise appear only when
        // the stream closes.
        out.flush();
        if (!out) Log::Warning(fmt::format("Analytics: could not write to {}", file_.string()));
    }

private:
    fs::path file_;
};

}  // namespace

std::string_view AnalyticsStatusName(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available:
            return "Available";
        case AnalyticsStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case AnalyticsStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsStatus::UnavailablePermission:
            return "UnavailablePermission";
        case AnalyticsStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Shared() {
    return ServiceSlot<AnalyticsService>::Get([] {
        return std::make_unique<DesktopAnalytics>(PersistentDataPath() / "analytics.jsonl");
    });
}

void AnalyticsService::SetShared(std::unique_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Set(std::move(service));
}

DesktopAnalytics::DesktopAnalytics(fs::path file) : file_(std::move(file)) {}

// Destroying a joinable std::thread ends the program, so this waits for every check started.
DesktopAnalytics::~DesktopAnalytics() {
    for (std::thread& worker : workers_)
        worker.join();
}

std::shared_ptr<AsyncResult<AnalyticsStatus>> DesktopAnalytics::CheckDependencies() {
    auto result = std::make_shared<AsyncResult<AnalyticsStatus>>();
    // The lambda owns copies of the result and path, so the worker never touches this object, and
    // the result lives until it is completed.
    workers_.emplace_back([result, file = file_] { result->Complete(CheckFile(file)); });
    return result;
}

std::shared_ptr<AnalyticsApp> DesktopAnalytics::DefaultApp() {
    // Created on first use, then shared by all callers; an app may outlive the service.
    if (!app_) app_ = std::make_shared<JsonLinesApp>(file_);
    return app_;
}

}  // namespace engine
