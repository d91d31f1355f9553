#include "engine/backend/posix/DesktopAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs on the worker: no logging (the log belongs to the main thread), only the result.
AnalyticsStatus CheckFile(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    return out ? AnalyticsStatus::Available : AnalyticsStatus::UnavailablePermission;
}

class JsonLinesApp : public AnalyticsApp {
public:
    JsonLinesApp(fs::path file, std::uintmax_t maxBytes)
        : file_(std::move(file)), maxBytes_(maxBytes) {}

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        json params = json::object();
        for (const auto& [key, value] : parameters)
            std::visit([&, &key = key](const auto& v) { params[key] = v; }, value);
        json line = {{"timeMs", ToUnixMilliseconds(WallClock::Now())},
                     {"event", std::string(name)},
                     {"params", params}};
        std::ofstream out(file_, std::ios::app | std::ios::binary);
        out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        out.flush();
        if (!out) Log::Warning(fmt::format("Analytics: could not write to {}", file_.string()));
        out.close();
        Rotate();
    }

private:
    // The full file becomes `<file>.1`, replacing the older one.
    void Rotate() const {
        std::error_code ec;
        if (fs::file_size(file_, ec) <= maxBytes_ || ec) return;
        fs::path older = file_;
        older += ".1";
        fs::rename(file_, older, ec);
        if (ec)
            Log::Warning(
                fmt::format("Analytics: could not rotate {}: {}", file_.string(), ec.message()));
    }

    fs::path file_;
    std::uintmax_t maxBytes_;
};

}  // namespace

std::unique_ptr<AnalyticsService> platform::MakeAnalyticsService() {
    return std::make_unique<DesktopAnalytics>(PersistentDataPath() / "analytics.jsonl");
}

DesktopAnalytics::DesktopAnalytics(fs::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

DesktopAnalytics::~DesktopAnalytics() {
    for (std::thread& worker : workers_)
        worker.join();
}

std::shared_ptr<AsyncResult<AnalyticsStatus>> DesktopAnalytics::CheckDependencies() {
    auto result = std::make_shared<AsyncResult<AnalyticsStatus>>();
    workers_.emplace_back([result, file = file_] { result->Complete(CheckFile(file)); });
    return result;
}

std::shared_ptr<AnalyticsApp> DesktopAnalytics::DefaultApp() {
    if (!app_) app_ = std::make_shared<JsonLinesApp>(file_, maxBytes_);
    return app_;
}

}  // namespace engine
