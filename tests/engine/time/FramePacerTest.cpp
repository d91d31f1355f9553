/*
 * Checks when the frame pacer adds a wait and how long it is. AfterFrame takes the seconds a frame
 * took and returns the seconds left to wait, which is zero while pacing is off.
 */
#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FramePacer, RefusedVsyncPacesAtOnceToTheRefreshRate) {
    engine::FramePacer pacer(50.0, /*vsyncHonoured=*/false);
    EXPECT_TRUE(pacer.Pacing());
    // At 50 Hz a frame lasts 0.020 s, so 0.004 s of work leaves 0.016 s.
    EXPECT_NEAR(pacer.AfterFrame(0.004), 0.016, 1e-12);
    EXPECT_EQ(pacer.AfterFrame(0.030), 0.0) << "a slow frame waits for nothing";
}

TEST(FramePacer, AnIgnoredVsyncIsDetectedFromFastFrames) {
    engine::FramePacer pacer(60.0, /*vsyncHonoured=*/true);
    // Starting at 1 leaves the loop one fast frame short of the threshold; the call after it
    // switches pacing on.
    for (int i = 1; i < engine::FramePacer::kFastFramesToPace; ++i)
        ASSERT_EQ(pacer.AfterFrame(0.005), 0.0) << i;
    EXPECT_NEAR(pacer.AfterFrame(0.005), 1.0 / 60.0 - 0.005, 1e-12);
    EXPECT_TRUE(pacer.Pacing());
}

TEST(FramePacer, FramesThatWaitForTheDisplayAreNeverSlowedDown) {
    engine::FramePacer pacer(60.0, /*vsyncHonoured=*/true);
    for (int i = 0; i < 1000; ++i) {
        // Mostly display-paced frames, now and then a quick one (a missed vblank caught up).
        ASSERT_EQ(pacer.AfterFrame(i % 20 == 0 ? 0.002 : 1.0 / 60.0), 0.0) << i;
    }
    EXPECT_FALSE(pacer.Pacing());
}

TEST(FramePacer, AnUnknownRefreshRateCountsAsSixty) {
    for (double hz : {0.0, -1.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(engine::FramePacer(hz, true).Period(), 1.0 / 60.0) << hz;
    }
}

}  // namespace
