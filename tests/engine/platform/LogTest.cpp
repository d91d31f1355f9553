/*
 * Checks through a LogCapture that log calls format their arguments and keep their level.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

TEST(Log, FormattedLinesReachCapturesAndTheConsoleWhole) {
    engine::LogCapture log;
    engine::Log::Info("score goal {:.0f} m reached", 150.0);
    engine::Log::Warning("{} and {}", "this", 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "score goal 150 m reached"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "this and 2"));
    // Without arguments the text must skip formatting, where {} would demand a value.
    engine::Log::Info("a line with no {} arguments is written as it is");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "a line with no {} arguments is written as it is"));
}
