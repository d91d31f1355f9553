// Console log: the engine's one place for info, warning and error messages.
//
//   engine::Log::Info("Game Start");
//   engine::Log::Warning("bad value {}", v);     // formatted into a reused buffer
//
// Messages go where the platform's log is read (stderr; logcat on Android). Tests capture them with
// engine::LogCapture, which records every message written while it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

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

    // Formatted into a buffer that keeps its storage, so a log line in a frame allocates
    // nothing (captures still copy what they record).
    template <class A0, class... A>
    static void Info(fmt::format_string<A0, A...> format, A0&& a0, A&&... a) {
        Format(LogLevel::Info, format, std::forward<A0>(a0), std::forward<A>(a)...);
    }
    template <class A0, class... A>
    static void Warning(fmt::format_string<A0, A...> format, A0&& a0, A&&... a) {
        Format(LogLevel::Warning, format, std::forward<A0>(a0), std::forward<A>(a)...);
    }
    template <class A0, class... A>
    static void Error(fmt::format_string<A0, A...> format, A0&& a0, A&&... a) {
        Format(LogLevel::Error, format, std::forward<A0>(a0), std::forward<A>(a)...);
    }
    template <class... A>
    static void Format(LogLevel level, fmt::format_string<A...> format, A&&... a) {
        fmt::memory_buffer& line = LineBuffer();
        line.clear();
        fmt::format_to(std::back_inserter(line), format, std::forward<A>(a)...);
        Write(level, {line.data(), line.size()});
    }

    // Messages below this level are not printed (captures still see them).
    static void SetConsoleLevel(LogLevel level);

private:
    static fmt::memory_buffer& LineBuffer();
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
