#include <gtest/gtest.h>

#include "app/RunSeries.h"
#include "engine/platform/Log.h"
#include "tests/support/DataDir.h"

// The tuning's two ends, on a few seeds: a car that is never steered crashes within the first
// 200 m, and the good pilot drives through every difficulty for a minute and more, its crash
// (when it comes) named.
TEST(RunSeries, AnIdleCarCrashesEarlyAndTheGoodPilotLasts) {
    test::ScopedDataDir data;
    engine::LogCapture log;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const RunResult idle = PlayRun(seed, Pilot::Skill::Idle, 60 * 60);
        EXPECT_TRUE(idle.crashed);
        EXPECT_LT(idle.distance, 200.0f);
        EXPECT_FALSE(idle.crashCause.empty());

        const RunResult good = PlayRun(seed, Pilot::Skill::Good, 60 * 60);
        EXPECT_FALSE(good.crashed) << good.crashCause;
        EXPECT_EQ(good.difficulty, 5);
        EXPECT_GT(good.reachedAt[5], 10 * 60) << "the top difficulty is not there at once";
    }
}
