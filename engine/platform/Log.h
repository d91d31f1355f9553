// Console log: the engine's one place for info, warning and error messages.
//
//   engine::Log::Info("Game Start");
//   engine::Log::Warning(fmt::format("bad value {}", v));
//
// Messages go to stderr (or a sink that a backend installs). Tests capture them with
// engine::LogCapture, which records every message written while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Messages below this level are not printed (captures still see them).
    static void SetConsoleLevel(LogLevel level);
};

// Records every message written while it lives; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view message) const;
    bool ContainsText(std::string_view fragment) const;
    int Count(LogLevel level, std::string_view message) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
