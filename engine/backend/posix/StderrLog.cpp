// The desktop's log: one line per message on stderr, its level first.
#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void WriteLogLine(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace engine::platform
