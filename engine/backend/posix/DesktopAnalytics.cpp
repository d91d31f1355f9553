/*
 * Records analytics events as JSON objects, one per line, appended to a file in the persistent
 * data folder. CheckDependencies tries the file on a worker thread, and DefaultApp makes the app
 * that logs to it on first use. For each event the app has WriteEventLine format the line
 * directly, falls back to a JSON tree when that declines, and hands the line to a LineAppender
 * that writes on its own thread.
 */
#include "engine/backend/posix/DesktopAnalytics.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/backend/posix/LineAppender.h"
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
    // Append mode creates a missing file and keeps existing lines, so the check harms nothing
    // already recorded. A folder that could not be made shows up here as a failed open.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    return out ? AnalyticsStatus::Available : AnalyticsStatus::UnavailablePermission;
}

// A text the line can take as it is: printable ASCII with nothing to escape.
bool Plain(std::string_view text) {
    // Bytes of 0x80 and above fail whether char is signed or not: they are either negative or
    // beyond 0x7f.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

// The quick path, without a tree. Event "start" with level 3 at time 1000 gives
// {"event":"start","params":{"level":3},"timeMs":1000}. All checks come before the first append,
// so false leaves the line empty for the caller to fill another way.
bool WriteEventLine(std::string_view name, const AnalyticsParameters& parameters,
                    std::int64_t timeMs, std::string& line) {
    line.clear();
    if (!Plain(name)) return false;
    // The keys of a JSON object in sorted order, as the tree writes them: the parameters must
    // come sorted and once each, and hold whole numbers or plain texts.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& [key, value] = parameters[i];
        // Strictly less rejects a repeated key as well as a wrong order.
        if (!Plain(key) || (i > 0 && !(parameters[i - 1].first < key))) return false;
        if (std::holds_alternative<double>(value)) return false;
        if (const auto* text = std::get_if<std::string>(&value); text && !Plain(*text))
            return false;
    }
    // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[24];
    line += "{\"event\":\"";
    line += name;
    line += "\",\"params\":{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& [key, value] = parameters[i];
        if (i > 0) line += ',';
        line += '"';
        line += key;
        line += "\":";
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            line.append(digits, std::to_chars(digits, digits + sizeof digits, *number).ptr);
        } else {
            line += '"';
            line += std::get<std::string>(value);
            line += '"';
        }
    }
    line += "},\"timeMs\":";
    line.append(digits, std::to_chars(digits, digits + sizeof digits, timeMs).ptr);
    line += '}';
    return true;
}

namespace {

class JsonLinesApp : public AnalyticsApp {
public:
    JsonLinesApp(fs::path file, std::uintmax_t maxBytes) : appender_(std::move(file), maxBytes) {
        line_.reserve(256);
    }

    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        // Writes fail on the appender's thread; the failure is picked up and logged here, at the
        // next event.
        if (std::string failure; appender_.TakeFailure(failure))
            Log::Warning(fmt::format("Analytics: {}", failure));
        const std::int64_t timeMs = ToUnixMilliseconds(WallClock::Now());
        if (!WriteEventLine(name, parameters, timeMs, line_)) {
            // The tree sorts the keys, and a repeated key keeps its last value.
            json params = json::object();
            for (const auto& [key, value] : parameters)
                std::visit([&, &key = key](const auto& v) { params[key] = v; }, value);
            json line = {{"timeMs", timeMs}, {"event", std::string(name)}, {"params", params}};
            // Bytes that are not valid UTF-8 are replaced; the default handler would throw. Indent
            // -1 keeps the event on one line.
            line_ = line.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        appender_.Append(line_);  // written on the appender's thread
    }

    void Flush() { appender_.Flush(); }

private:
    LineAppender appender_;
    std::string line_;  // this event's line; the appender hands back a spare buffer
};

}  // namespace

std::unique_ptr<AnalyticsService> platform::MakeAnalyticsService() {
    return std::make_unique<DesktopAnalytics>(PersistentDataPath() / "analytics.jsonl");
}

DesktopAnalytics::DesktopAnalytics(fs::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

DesktopAnalytics::~DesktopAnalytics() {
    // Destroying a thread that is still joinable ends the program, so this waits for checks that
    // are still running.
    for (std::thread& worker : workers_)
        worker.join();
}

std::shared_ptr<AsyncResult<AnalyticsStatus>> DesktopAnalytics::CheckDependencies() {
    auto result = std::make_shared<AsyncResult<AnalyticsStatus>>();
    // The worker holds its own copy of the path and a share of the result, so the result survives
    // even if the caller drops it.
    workers_.emplace_back([result, file = file_] { result->Complete(CheckFile(file)); });
    return result;
}

void DesktopAnalytics::Flush() {
    // Before DefaultApp has run there is no app and nothing to flush. The cast relies on app_
    // holding a JsonLinesApp, as DefaultApp makes it.
    if (app_) static_cast<JsonLinesApp&>(*app_).Flush();
}

std::shared_ptr<AnalyticsApp> DesktopAnalytics::DefaultApp() {
    if (!app_) app_ = std::make_shared<JsonLinesApp>(file_, maxBytes_);
    return app_;
}

}  // namespace engine
