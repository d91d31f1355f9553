// A run's end logs its analytics event on the frame thread: the line is made in a kept buffer
// and handed to the appender's thread, which opens and writes the file.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/backend/posix/DesktopAnalytics.h"
#include "tests/allocations/AllocationTrace.h"
#include "tests/allocations/Counting.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

TEST(EventAllocations, ARunsEndEventAllocatesNothingOnTheFrameThread) {
    engine::test::TempFolder folder;
    engine::DesktopAnalytics service(folder / "analytics.jsonl");
    auto app = service.DefaultApp();
    engine::AnalyticsParameters runEnd{{"score", std::int64_t{0}}};
    app->LogEvent("run_end", runEnd);  // the first starts the appender
    service.Flush();

    test::AllocationTrace trace;
    for (std::int64_t score : {44, 77, 123456}) {
        runEnd.front().second = score;
        const long long before = test::ThisThreadAllocations();
        app->LogEvent("run_end", runEnd);
        EXPECT_EQ(test::ThisThreadAllocations() - before, 0) << "score " << score;
    }
    service.Flush();
    std::istringstream lines(engine::test::ReadFile(folder / "analytics.jsonl"));
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        ++count;
    EXPECT_EQ(count, 4) << "every event is in the file";
}

}  // namespace
