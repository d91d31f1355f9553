// Android's log: a phone's stderr goes nowhere, so each message goes to logcat under the tag
// "Skidway" at its level's priority (`adb logcat -s Skidway`). Compiled only for Android.
#include <android/log.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

int Priority(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return ANDROID_LOG_INFO;
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_DEFAULT;
}

}  // namespace

void WriteLogLine(LogLevel level, std::string_view message) {
    thread_local std::string text;  // logcat takes a terminated string; kept for its storage
    text.assign(message);
    __android_log_write(Priority(level), "Skidway", text.c_str());
}

}  // namespace engine::platform
