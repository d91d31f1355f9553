/*
 * Checks curve evaluation against exact end values, hand-made shapes and a separate Hermite
 * formula. Evaluation has three regimes: no keys gives zero, times outside the keys hold the
 * nearest end value, and times between two keys blend their values and facing tangents. Further
 * tests cover what this rests on, namely keys sorted by time, and the awkward inputs: keys sharing
 * a time, infinities and NaN.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Curve;
using engine::Keyframe;

// The Hermite form written out independently, in double precision.
double Hermite(const Keyframe& l, const Keyframe& r, double t) {
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by the
    // width d. The keys must differ in time, or s divides by zero.
    const double d = double(r.time) - l.time;
    const double s = (t - l.time) / d;
    return (2 * s * s * s - 3 * s * s + 1) * l.value +
           (s * s * s - 2 * s * s + s) * d * l.outTangent + (s * s * s - s * s) * d * r.inTangent +
           (-2 * s * s * s + 3 * s * s) * r.value;
}

TEST(CurveTest, EmptyCurveEvaluatesToZero) {
    const Curve curve;
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

TEST(CurveTest, OneKeyIsConstantEverywhere) {
    // The fields are time, value, in-tangent and out-tangent, in that order.
    const Curve curve{{2.0f, 7.5f, 3.0f, -4.0f}};
    for (float t : {-100.0f, 1.99f, 2.0f, 2.01f, 100.0f})
        EXPECT_EQ(curve.Evaluate(t), 7.5f) << t;
}

TEST(CurveTest, OutsideTheKeysHoldsTheEndValuesWhateverTheTangents) {
    // Steep end tangents would extrapolate far from the end values if they were used.
    const Curve curve{{1.0f, 2.0f, 50.0f, 50.0f}, {3.0f, -1.0f, 50.0f, 50.0f}};
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), -1.0f);
    // Infinity has to be caught by the end check; put through the cubic it would not give a finite
    // value.
    EXPECT_EQ(curve.Evaluate(-std::numeric_limits<float>::infinity()), 2.0f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), -1.0f);
}

TEST(CurveTest, MatchesHermiteFormulaInsideEachInterval) {
    const Curve curve{
        {0.0f, 1.0f, 0.0f, 2.0f}, {0.5f, -1.0f, 4.0f, -3.0f}, {2.0f, 3.0f, 0.5f, 0.0f}};
    // The step is 1/16, exact in binary, so t lands exactly on the keys at 0.5 and 2.
    for (float t = 0.0f; t <= 2.0f; t += 0.0625f) {
        // At t = 0.5 the right-hand interval is chosen, where s = 0 gives the key's value, -1.
        const size_t r = t < 0.5f ? 1 : 2;
        EXPECT_NEAR(curve.Evaluate(t), Hermite(curve[r - 1], curve[r], t), 1e-5) << t;
    }
    // At a key the value is the key's own, exactly.
    EXPECT_EQ(curve.Evaluate(0.5f), -1.0f);
}

TEST(CurveTest, IntervalUsesLeftOutTangentAndRightInTangent) {
    // Only the out-tangent of key 0 and the in-tangent of key 1 may shape the interval.
    const Curve a{{0, 0, 99, 1}, {1, 1, 1, -99}};
    // With both facing slopes at 1 between (0,0) and (1,1), the cubic reduces to the line y = t,
    // so a tangent taken from the wrong side shows at once.
    const Curve b{{0, 0, -5, 1}, {1, 1, 1, 42}};
    const Curve straight{{0, 0, 1, 1}, {1, 1, 1, 1}};
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
        EXPECT_NEAR(a.Evaluate(t), t, 1e-6) << t;
        EXPECT_NEAR(b.Evaluate(t), t, 1e-6) << t;
        EXPECT_NEAR(straight.Evaluate(t), t, 1e-6) << t;
    }
}

TEST(CurveTest, KeyWithDifferentTangentsMakesACorner) {
    const Curve peak{{0, 0, 0, 2}, {1, 1, 2, -2}, {2, 0, -2, 0}};
    // On the left piece, 2s³ - 3s² + 2s, the difference over h gives about 1.997 instead of 2,
    // well within the 0.01 tolerance.
    const float h = 1e-3f;
    const float slopeBefore = (peak.Evaluate(1.0f) - peak.Evaluate(1.0f - h)) / h;
    const float slopeAfter = (peak.Evaluate(1.0f + h) - peak.Evaluate(1.0f)) / h;
    EXPECT_NEAR(slopeBefore, 2.0f, 0.01f);
    EXPECT_NEAR(slopeAfter, -2.0f, 0.01f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
    Curve curve{{1, 10, 0, 0}, {0, 0, 0, 0}};
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 1.0f);

    // AddKey returns the index at which the key was placed: 0.5 falls between 0 and 1, 2 goes last
    // and -1 first.
    EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), 1u);
    EXPECT_EQ(curve.AddKey({2, 4, 0, 0}), 3u);
    EXPECT_EQ(curve.AddKey({-1, 5, 0, 0}), 0u);
    for (size_t i = 1; i < curve.Length(); ++i)
        EXPECT_LT(curve[i - 1].time, curve[i].time);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f);

    curve.RemoveKey(0);
    curve.RemoveKey(99);  // out of range: ignored
    EXPECT_EQ(curve.Length(), 4u);
    // With the key at -1 removed, the first key is the one at 0, whose value 0 now holds to its
    // left.
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
}

TEST(CurveTest, KeysSharingATimeGiveAFiniteStep) {
    // A zero-width interval is never interpolated: the later key takes over at its time.
    const Curve step{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.Evaluate(1.5f), 5.0f);
    // Steps of 1/8 hit t = 1 exactly, where dividing by the zero width would give a non-finite
    // result.
    for (float t = 0.0f; t <= 2.0f; t += 0.125f)
        EXPECT_TRUE(std::isfinite(step.Evaluate(t)));
}

TEST(CurveTest, NanTimeStaysWithinTheKeys) {
    const Curve curve{{0, 3, 0, 0}, {1, 4, 0, 0}};
    // Ordered comparisons with NaN are false, so the result depends on how the range checks are
    // phrased; this pins it to the first key's value.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

}  // namespace
