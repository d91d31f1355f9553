// engine::Log's lines reach logcat through the Android backend, each at its level's priority
// under the game's tag, the text as written (no "[info]" prefix: logcat shows the level).
// Built on the host against the stand-in android/log.h; this file plays liblog.
#include <android/log.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace {

struct Line {
    int priority;
    std::string tag, text;
};
std::vector<Line> g_written;

}  // namespace

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    g_written.push_back({prio, tag, text});
    return 1;
}

int main() {
    engine::Log::Info("Game Start");
    engine::Log::Warning("bad value {}", 3);
    engine::Log::Error("the GL context was lost");
    const Line expected[] = {
        {ANDROID_LOG_INFO, "Skidway", "Game Start"},
        {ANDROID_LOG_WARN, "Skidway", "bad value 3"},
        {ANDROID_LOG_ERROR, "Skidway", "the GL context was lost"},
    };
    int wrong = g_written.size() == std::size(expected) ? 0 : 1;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Line* got = i < g_written.size() ? &g_written[i] : nullptr;
        if (got && got->priority == expected[i].priority && got->tag == expected[i].tag &&
            got->text == expected[i].text) {
            continue;
        }
        ++wrong;
        std::printf(
            "logcat line %zu: expected %d %s \"%s\", got %s\n", i, expected[i].priority,
            expected[i].tag.c_str(), expected[i].text.c_str(),
            got ? (std::to_string(got->priority) + " " + got->tag + " \"" + got->text + "\"")
                      .c_str()
                : "nothing");
    }
    std::printf("logcat: %zu lines written, %d wrong\n", g_written.size(), wrong);
    return wrong == 0 ? 0 : 1;
}
