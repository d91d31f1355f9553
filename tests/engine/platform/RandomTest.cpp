/*
 * Checks the random generator in two ways: exact comparison with a known sequence and with its own
 * replays, and statistical tests of range and evenness. The tests use fixed seeds, so a
 * statistical limit gives the same result on each run instead of failing now and then. Random is a
 * process-wide front to one generator, while the other tests use a RandomGenerator of their own.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Pearson's chi-square statistic of observed bucket counts against a uniform expectation.
double ChiSquare(const std::vector<int>& counts, int draws) {
    // With 120,000 draws in 10 buckets, 12,000 are expected in each; a bucket holding 12,120 adds
    // 120 * 120 / 12,000 = 1.2 to the sum. counts must not be empty.
    double expected = static_cast<double>(draws) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int c : counts)
        sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(RandomTest, MatchesThePublishedPcg32Sequence) {
    // The reference implementation's demo: seed 42, stream 54.
    RandomGenerator generator(42u, 54u);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t value : expected)
        EXPECT_EQ(generator.NextUInt(), value);
}

TEST(RandomTest, SameSeedSameSequenceAndStateResumes) {
    // Mixes the three kinds of draw, so a replay matches only if each consumes the generator's
    // output the same way. Integers up to 1000 in size are exact as floats.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(-1000, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::Seed(1234);
    std::vector<float> first = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    Random::Seed(1235);
    EXPECT_NE(draw(), first);

    Random::Seed(99);
    // Moves past the seed's start, so the state saved next must hold the position in the sequence
    // and not just the seed.
    draw();
    RandomGenerator::StateData saved = Random::State();
    std::vector<float> next = draw();
    Random::SetState(saved);
    EXPECT_EQ(draw(), next);
    // Both calls must refer to the same shared generator, not to copies.
    EXPECT_EQ(&Random::Generator(), &Random::Generator());
}

struct IntRangeCase {
    int min;
    int max;
    bool expectEveryValue;  // small spans: all values must show up in the draws
};

TEST(RandomTest, IntRangeStaysInsideHalfOpenBounds) {
    const IntRangeCase cases[] = {
        {0, 2, true},
        {0, 10, true},
        {-10, -5, true},
        {-3, 4, true},
        {INT_MAX - 3, INT_MAX, true},
        {INT_MIN, INT_MIN + 4, true},
        {INT_MIN, INT_MAX, false},  // the widest span must not overflow
        {-2000000000, 2000000000, false},
    };
    RandomGenerator generator(5);
    for (const IntRangeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        // max - min is computed only for small spans; for INT_MIN to INT_MAX it would overflow
        // int. The vector is otherwise empty, which also skips the check after the draws.
        std::vector<bool> seen(c.expectEveryValue ? static_cast<std::size_t>(c.max - c.min) : 0);
        for (int i = 0; i < 2000; ++i) {
            int v = generator.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            if (c.expectEveryValue) seen[static_cast<std::size_t>(v - c.min)] = true;
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i]) << "never drew " << i;
    }
}

TEST(RandomTest, EmptyOrInvertedIntRangeGivesMin) {
    RandomGenerator generator(6);
    // The result is the first argument, not the smaller one: {5, 2} gives 5.
    const std::pair<int, int> cases[] = {{3, 3}, {5, 2}, {-1, -1}, {INT_MAX, INT_MIN}, {0, -7}};
    for (auto [min, max] : cases)
        EXPECT_EQ(generator.Range(min, max), min) << min << "," << max;
}

TEST(RandomTest, FloatRangeIncludesBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    // The width of -FLT_MAX to FLT_MAX is infinite as a float, so Range cannot work it out in
    // float and stay within bounds.
    const Case cases[] = {{2.0f, 5.0f},  {-3.0f, -1.0f},      {5.0f, 2.0f},
                          {-1.0f, 1.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
    RandomGenerator generator(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " .. " << c.b);
        float low = std::min(c.a, c.b);
        float high = std::max(c.a, c.b);
        // Each starts at the opposite end, so the draws have to pull them apart.
        float smallest = high;
        float largest = low;
        for (int i = 0; i < 5000; ++i) {
            float v = generator.Range(c.a, c.b);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the range rather than clustering at one end.
        double margin = (static_cast<double>(high) - low) * 0.01;
        // For 2 to 5 the margin is 0.03: some draw must fall below 2.03 and some above 4.97. With
        // 5,000 even draws, missing a 1% end has a chance of about 1 in 10^21.
        EXPECT_LT(smallest, low + margin);
        EXPECT_GT(largest, high - margin);
    }
    EXPECT_EQ(generator.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(generator.Range(-0.5f, -0.5f), -0.5f);
}

TEST(RandomTest, ValueCoversTheUnitIntervalEvenly) {
    RandomGenerator generator(8);
    constexpr int kDraws = 200000;
    std::vector<int> buckets(20, 0);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        float v = generator.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Value may return exactly 1, which would index bucket 20; min puts it in the last one,
        // 19.
        buckets[std::min(19, static_cast<int>(v * 20.0f))]++;
    }
    // The mean of 200,000 even draws has a standard deviation of about 0.00065, so 0.005 leaves
    // wide room.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
    // 19 degrees of freedom: 43.8 is the 99.9% point.
    EXPECT_LT(ChiSquare(buckets, kDraws), 43.8);
}

TEST(RandomTest, IntRangeIsUniformOverBuckets) {
    constexpr int kDraws = 120000;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        RandomGenerator generator(seed);
        // A small range, every value its own bucket (9 degrees of freedom, 99.9% point 27.9).
        std::vector<int> small(10, 0);
        // Adding 5 maps the values -5 to 4 onto buckets 0 to 9.
        for (int i = 0; i < kDraws; ++i)
            small[generator.Range(-5, 5) + 5]++;
        EXPECT_LT(ChiSquare(small, kDraws), 27.9);

        // A span of 3 * 2^30 in three equal thirds: a modulo mapping of 32-bit draws would put
        // half the draws in the first third. (2 degrees of freedom, 99.9% point 13.8.)
        std::vector<int> thirds(3, 0);
        for (int i = 0; i < kDraws; ++i) {
            // The offset runs from 0 to 3 * 2^30 - 1, too large for int, hence 64 bits; shifting
            // by 30 gives the third, 0 to 2. Under a modulo mapping, the top quarter of the 2^32
            // draws would wrap onto the first third, giving it two quarters.
            std::int64_t offset = static_cast<std::int64_t>(generator.Range(INT_MIN, 1 << 30)) -
                                  static_cast<std::int64_t>(INT_MIN);
            thirds[static_cast<std::size_t>(offset >> 30)]++;
        }
        EXPECT_LT(ChiSquare(thirds, kDraws), 13.8);
    }
}

}  // namespace
}  // namespace engine
