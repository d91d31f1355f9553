// The frame clock: the clamp on long frames and frame times that are not numbers.
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace {

// Counts physics steps, so a test can see how many fixed steps one frame ran.
struct StepCounter : engine::Component {
    ENGINE_COMPONENT(StepCounter)
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

// One frame time given to the scene and the unscaled delta it should produce.
struct Case {
    const char* name;
    float frame;
    float expected;
};

}  // namespace

TEST(TimeTest, FramesAreClampedToAThirdOfASecondAndNonNumbersAreLogged) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"an ordinary frame", 0.02f, 0.02f},
        {"just under the clamp", 0.33f, 0.33f},
        {"a long stall", 5.0f, 1.0f / 3.0f},
        {"negative", -1.0f, 0.0f},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"infinite", kInf, 1.0f / 3.0f},
        {"minus infinity", -kInf, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case starts the clock at zero, so RealNow equals this one frame's
        // delta.
        engine::Scene scene;
        // A scale other than 1 tells the scaled and unscaled deltas apart.
        engine::Time::SetTimeScale(0.5f);
        engine::LogCapture log;
        scene.RunFrame(c.frame);
        EXPECT_FLOAT_EQ(c.expected, engine::Time::UnscaledDeltaTime());
        EXPECT_FLOAT_EQ(c.expected * 0.5f, engine::Time::DeltaTime());
        EXPECT_DOUBLE_EQ(static_cast<double>(c.expected), engine::Time::RealNow());
        // The message depends on the input, not on the result: -1 becomes 0 silently, while
        // infinity is clamped like a long stall but is also logged.
        EXPECT_EQ(!std::isfinite(c.frame), log.ContainsText("is not a finite number"));
        // The clock is not stuck: the next frame counts.
        scene.RunFrame(0.1f);
        // A NaN added to the running total would keep it NaN for good, so a second, ordinary frame
        // must still advance it.
        EXPECT_NEAR(static_cast<double>(c.expected) + 0.1, engine::Time::RealNow(), 1e-6);
    }
}

TEST(TimeTest, AClampedFrameRunsAThirdOfASecondOfPhysicsSteps) {
    engine::Scene scene;
    auto& counter = scene.CreateObject("Counter").AddComponent<StepCounter>();
    scene.RunFrame(10.0f);
    // 1/3 s of 0.02 s steps: 16 steps, the rest carried to the next frame.
    EXPECT_NEAR(1.0 / 3.0, engine::Time::Now(), 1e-6);
    // Sixteen steps use 0.32 s and leave about 0.0133 s. The next 0.02 s makes that 0.0333 s,
    // enough for one more step.
    EXPECT_EQ(16, counter.steps);
    scene.RunFrame(0.02f);
    EXPECT_EQ(17, counter.steps);
}

TEST(TimeTest, ATimeScaleThatIsNotANumberIsRefused) {
    engine::Scene scene;
    engine::Time::SetTimeScale(2.0f);
    engine::LogCapture log;
    engine::Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(2.0f, engine::Time::TimeScale());
    EXPECT_TRUE(log.ContainsText("is not a finite number"));
    scene.RunFrame(0.1f);
    // The earlier scale of 2 still applies, so 0.1 s of frame time counts as 0.2 s.
    EXPECT_NEAR(0.2, engine::Time::Now(), 1e-6);
}
