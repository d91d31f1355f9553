/*
 * Sends each message first to the live captures, a linked stack headed by g_capture, then to the
 * platform's log if its level reaches g_consoleLevel.
 */
#include "engine/platform/Log.h"

#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    for (LogCapture* c = g_capture; c; c = c->previous_) {
        c->entries_.push_back({level, std::string(message)});
    }
    if (level < g_consoleLevel) return;
    platform::WriteLogLine(level, message);
}

fmt::memory_buffer& Log::LineBuffer() {
    // One buffer per thread; the text in it lasts only until that thread formats its next line.
    thread_local fmt::memory_buffer line;
    return line;
}

void Log::SetConsoleLevel(LogLevel level) {
    g_consoleLevel = level;
}

LogCapture::LogCapture() : previous_(g_capture) {
    g_capture = this;
}

LogCapture::~LogCapture() {
    // Restores the head saved at construction, so captures must end in reverse order of creation;
    // otherwise the chain would point at a destroyed one.
    g_capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return Count(level, message) > 0;
}

bool LogCapture::ContainsText(std::string_view fragment) const {
    for (const LogEntry& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level, std::string_view message) const {
    int n = 0;
    for (const LogEntry& e : entries_) {
        if (e.level == level && e.message == message) ++n;
    }
    return n;
}

}  // namespace engine
