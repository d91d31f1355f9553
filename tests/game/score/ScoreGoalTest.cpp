// The score goal is reached by a score at least equal to it, not only by one beyond it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

namespace {

TEST(ScoreGoal, AScoreEqualToTheGoalReachesItAndOneJustBelowDoesNot) {
    struct Case {
        float score;
        bool reached;
    };
    const Case cases[] = {
        {75.0f, true},
        {std::nextafter(75.0f, 0.0f), false},
        {std::nextafter(75.0f, 100.0f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        test::ScopedDataDir data;
        test::RunScene run;
        run.Steps(1);
        run.events.clear();
        run.score->currentScore = c.score;  // not scoring: the goal test runs all the same
        run.Steps(1);
        EXPECT_EQ(run.events,
                  c.reached ? std::vector<std::string>{"goal 75"} : std::vector<std::string>{});
        EXPECT_EQ(run.score->CurrentScoreGoal(), c.reached ? 150.0 : 75.0);
    }
}

}  // namespace
