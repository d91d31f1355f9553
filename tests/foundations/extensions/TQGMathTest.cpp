/*
 * Checks the numeric helpers in three groups: sums, means and modes of lists; closest points on
 * lines, segments and rays; and the crossing points of two circles. The list tests fix result
 * types, overflow, empty input and the order of ties. The closest-point tests share one table of
 * cases, run through both the 3D and the 2D overloads. Exact comparison is used where the result
 * must be bit for bit the same, and a small tolerance where geometry brings rounding.
 */
#include "foundations/extensions/TQGMath.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using Thornquill::TQGMath;

TEST(TQGMathTest, SumOfEachElementType) {
    EXPECT_EQ(TQGMath::Sum(std::vector<int32_t>{}), 0);
    EXPECT_EQ(TQGMath::Sum(std::vector<int32_t>{1, -2, 40}), 39);
    // Five billion does not fit in 32 bits, so the running total must be as wide as the element
    // type.
    EXPECT_EQ(TQGMath::Sum(std::vector<int64_t>{5'000'000'000, 1}), 5'000'000'001);
    EXPECT_EQ(TQGMath::Sum(std::list<float>{0.5f, 0.25f}), 0.75f);
    EXPECT_EQ(TQGMath::Sum(std::vector<double>{1e-3, 2e-3}), 1e-3 + 2e-3);
    // The type is checked apart from the value, since EXPECT_EQ would accept a total of another
    // arithmetic type.
    static_assert(std::is_same_v<decltype(TQGMath::Sum(std::vector<int64_t>{})), int64_t>);
    static_assert(std::is_same_v<decltype(TQGMath::Sum(std::vector<float>{})), float>);
}

// Signed overflow is undefined in C++, so the wrapped totals expected here cannot come from plain
// signed addition. Two maxima plus 2 make 2^32, which wraps to 0 in 32 bits; the 64-bit maximum
// plus 2 lands one above the minimum.
TEST(TQGMathTest, IntegerSumsWrapAround) {
    constexpr int32_t max32 = std::numeric_limits<int32_t>::max();
    constexpr int64_t max64 = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(TQGMath::Sum(std::vector<int32_t>{max32, 1}), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TQGMath::Sum(std::vector<int32_t>{max32, max32, 2}), 0);
    EXPECT_EQ(TQGMath::Sum(std::vector<int64_t>{max64, 2}),
              std::numeric_limits<int64_t>::min() + 1);
}

TEST(TQGMathTest, FloatSumAccumulatesInSinglePrecisionInOrder) {
    // 1e8 + 1 is 1e8 in float, so the small terms vanish when they come after the large one.
    EXPECT_EQ(TQGMath::Sum(std::vector<float>{1e8f, 1, 1, 1, 1}), 1e8f);
    EXPECT_EQ(TQGMath::Sum(std::vector<float>{1, 1, 1, 1, 1e8f}), 1e8f + 4);
}

TEST(TQGMathTest, Mean) {
    // An empty list has mean zero, where dividing by its count would give NaN.
    EXPECT_EQ(TQGMath::Mean(std::vector<int32_t>{}), 0.0f);
    EXPECT_EQ(TQGMath::Mean(std::vector<double>{}), 0.0);
    // Dividing as integers would give 1 here.
    EXPECT_EQ(TQGMath::Mean(std::vector<int32_t>{1, 2}), 1.5f);
    EXPECT_EQ(TQGMath::Mean(std::vector<int64_t>{-3, 4}), 0.5f);
    EXPECT_EQ(TQGMath::Mean(std::vector<float>{1, 2, 4}), 7.0f / 3.0f);
    EXPECT_EQ(TQGMath::Mean(std::vector<double>{1, 2, 4}), 7.0 / 3.0);
    // Integer lists average to float, even 64-bit ones, while a list of double keeps double.
    static_assert(std::is_same_v<decltype(TQGMath::Mean(std::vector<int64_t>{})), float>);
    static_assert(std::is_same_v<decltype(TQGMath::Mean(std::vector<double>{})), double>);
    // The integer sum is taken to float before dividing: 2^24 + 1 is not a float.
    EXPECT_EQ(TQGMath::Mean(std::vector<int32_t>{(1 << 24) + 1}), float(1 << 24));
}

TEST(TQGMathTest, ModeReturnsEveryMostFrequentValueInFirstAppearanceOrder) {
    struct Case {
        std::vector<int> list;
        std::vector<int> modes;
    };
    // Values tied for the highest count are all returned, so a list with no repeats comes back
    // whole. Their order is that of first appearance, not of size: {3, 3, 2, 2, 1} gives {3, 2}.
    const Case cases[] = {
        {{}, {}},
        {{1, 2, 2, 3, 3}, {2, 3}},
        {{4, 5}, {4, 5}},
        {{3, 3, 2, 2, 1}, {3, 2}},
        {{7, 1, 7, 1, 7}, {7}},
        {{9}, {9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQGMath::Mode(c.list), c.modes);
}

// NaN is unequal to itself under ==, so counting by plain equality would give each NaN a tally of
// its own and it could never win.
TEST(TQGMathTest, ModeCountsEveryNaNAsOneValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparing whole vectors would fail on any NaN for the same reason, so the elements are
    // matched one by one and a NaN is only required to meet another NaN.
    const auto expectModes = [](const auto& list, const auto& expected) {
        const auto modes = TQGMath::Mode(list);
        // The sizes must agree before the loop indexes both lists; a failure here leaves the
        // lambda, not the test.
        ASSERT_EQ(modes.size(), expected.size());
        for (size_t i = 0; i < modes.size(); ++i) {
            if (std::isnan(expected[i])) {
                EXPECT_TRUE(std::isnan(modes[i])) << i;
            } else {
                EXPECT_EQ(modes[i], expected[i]) << i;
            }
        }
    };
    expectModes(std::vector<float>{nan, 1, nan}, std::vector<float>{nan});
    // Three NaNs outnumber two 2s, and the sign of a NaN does not set it apart.
    expectModes(std::vector<float>{2, nan, 2, -nan, nan}, std::vector<float>{nan});
    expectModes(std::vector<float>{nan, 3}, std::vector<float>{nan, 3});
    expectModes(std::vector<double>{1, double(nan), 1, double(nan)},
                std::vector<double>{1, double(nan)});
    // The two zeros are equal, as == has them.
    expectModes(std::vector<float>{0.0f, -0.0f, 5}, std::vector<float>{0.0f});
}

// Compares and hashes letters without regard to case.
struct CaseInsensitive {
    // Strings that the two-argument overload calls equal must hash alike, or a hash table could
    // put them in different buckets and count them separately. Lowering the case first does this:
    // "Apple" and "APPLE" both hash as "apple".
    size_t operator()(const std::string& s) const {
        std::string lower;
        // Each char goes through unsigned char because tolower is undefined for negative values
        // other than EOF.
        for (char ch : s)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return std::hash<std::string>{}(lower);
    }
    bool operator()(const std::string& a, const std::string& b) const {
        // Unequal lengths settle the answer and keep the loop within both strings.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i]))) {
                return false;
            }
        }
        return true;
    }
};

TEST(TQGMathTest, ModeCountsUnderTheComparerAndReturnsFirstAppearances) {
    const std::vector<std::string> words{"b", "Apple", "APPLE", "apple", "B", "c", "b"};
    // Ignoring case, "b" and "Apple" each occur three times and "c" once. Each winner is returned
    // in the spelling seen first. With the default comparison only "b" occurs twice.
    EXPECT_EQ(TQGMath::Mode(words, CaseInsensitive{}), std::vector<std::string>({"b", "Apple"}));
    EXPECT_EQ(TQGMath::Mode(words), std::vector<std::string>({"b"}));
}

// One point tested against the line through a and b, with the answer expected for each way of
// limiting that line.
struct PointCase {
    const char* name;
    Vector3 a, b, point;
    Vector3 unclamped, segment, ray;  // ray: origin a, direction b − a
};

// The rows differ in where the projection falls. Beyond b the segment stops at x = 4 while the
// line and the ray go on to 6; behind a the line reaches -3 while the segment and the ray stop at
// 0.
const PointCase kPointCases[] = {
    {"between", {0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
    {"beyond b", {0, 0, 0}, {4, 0, 0}, {6, -2, 0}, {6, 0, 0}, {4, 0, 0}, {6, 0, 0}},
    {"behind a", {0, 0, 0}, {4, 0, 0}, {-3, 1, 0}, {-3, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {"diagonal", {1, 1, 0}, {3, 3, 0}, {3, 1, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}},
    {"at b", {0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}},
};

void ExpectNear(Vector3 actual, Vector3 expected, const char* what, const char* name) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " " << name << " component " << i;
    }
}

TEST(TQGMathTest, ClosestPointsIn3D) {
    for (const PointCase& c : kPointCases) {
        // Tilt the case out of the xy plane so that all three components take part.
        const Vector3 shift{0, 0, 5};
        // Swapping two axes and shifting keeps all distances, so the closest point of the lifted
        // inputs is the lifted expected point. For example (1, 3, 0) becomes (1, 0, 8).
        const auto lift = [&](Vector3 v) { return Vector3{v.x, v.z, v.y} + shift; };
        const Vector3 a = lift(c.a), b = lift(c.b), p = lift(c.point);
        ExpectNear(TQGMath::ClosestPointOnLineUnclamped(a, b, p), lift(c.unclamped), "unclamped",
                   c.name);
        ExpectNear(TQGMath::ClosestPointOnLine(a, b, p), lift(c.segment), "segment", c.name);
        // The ray takes a direction rather than a second point, hence b - a.
        ExpectNear(TQGMath::ClosestPointOnRay(a, b - a, p), lift(c.ray), "ray", c.name);
        ExpectNear(TQGMath::ClosestPointOnRay(engine::Ray{a, b - a}, p), lift(c.ray), "Ray",
                   c.name);
        // The ray's answer does not depend on the direction's length.
        ExpectNear(TQGMath::ClosestPointOnRay(a, (b - a) * 10.0f, p), lift(c.ray), "long ray",
                   c.name);
    }
}

TEST(TQGMathTest, ClosestPointsIn2D) {
    for (const PointCase& c : kPointCases) {
        // Dropping z loses nothing, as it is zero in every row of the table.
        const auto flat = [](Vector3 v) { return Vector2{v.x, v.y}; };
        const Vector2 a = flat(c.a), b = flat(c.b), p = flat(c.point);
        const auto check = [&](Vector2 actual, Vector3 expected, const char* what) {
            ExpectNear({actual.x, actual.y, 0}, {expected.x, expected.y, 0}, what, c.name);
        };
        check(TQGMath::ClosestPointOnLineUnclamped(a, b, p), c.unclamped, "unclamped");
        check(TQGMath::ClosestPointOnLine(a, b, p), c.segment, "segment");
        check(TQGMath::ClosestPointOnRay(a, b - a, p), c.ray, "ray");
    }
}

// With both ends equal, or a zero direction, the squared length is zero and projecting would
// divide by it. The answer must be exactly the start point.
TEST(TQGMathTest, DegenerateLineIsItsOnePoint) {
    const Vector3 a{2, 3, 4};
    const Vector3 p{9, -1, 0};
    EXPECT_EQ(TQGMath::ClosestPointOnLineUnclamped(a, a, p), a);
    EXPECT_EQ(TQGMath::ClosestPointOnLine(a, a, p), a);
    EXPECT_EQ(TQGMath::ClosestPointOnRay(a, Vector3{0.0f}, p), a);
    EXPECT_EQ(TQGMath::ClosestPointOnLine(Vector2{1, 1}, Vector2{1, 1}, Vector2{5, 5}),
              Vector2(1, 1));
}

TEST(TQGMathTest, CircleIntersections) {
    struct Case {
        const char* name;
        Vector2 c1;
        float r1;
        Vector2 c2;
        float r2;
        std::vector<Vector2> points;
    };
    // Two unit circles with centres 1 apart cross halfway between them, at a height of sqrt(1 -
    // 0.25) from the line of centres.
    const float s = std::sqrt(0.75f);
    // Order and number both matter, since points are compared by index. Seen from the first centre
    // towards the second, the crossing on the right comes first. Outer contact gives one point,
    // but inner contact gives the same point twice. Circles that coincide, share a centre or do
    // not reach each other give an empty list.
    const Case cases[] = {
        {"outer contact", {0, 0}, 1, {2, 0}, 1, {{1, 0}}},
        {"crossing", {0, 0}, 1, {1, 0}, 1, {{0.5f, -s}, {0.5f, s}}},
        {"crossing vertically", {0, 0}, 1, {0, 1}, 1, {{s, 0.5f}, {-s, 0.5f}}},
        {"inner contact", {0, 0}, 2, {1, 0}, 1, {{2, 0}, {2, 0}}},
        {"identical", {3, 3}, 1, {3, 3}, 1, {}},
        {"concentric", {0, 0}, 1, {0, 0}, 2, {}},
        {"apart", {0, 0}, 1, {3, 0}, 1, {}},
        {"one inside the other", {0, 0}, 3, {0.5f, 0}, 1, {}},
    };
    for (const Case& c : cases) {
        const auto points = TQGMath::GetCircleIntersectionPoints(c.c1, c.r1, c.c2, c.r2);
        ASSERT_EQ(points.size(), c.points.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, c.points[i].x, 1e-5f) << c.name << " point " << i;
            EXPECT_NEAR(points[i].y, c.points[i].y, 1e-5f) << c.name << " point " << i;
        }
    }
}

TEST(TQGMathTest, TouchingCirclesNeverGiveNaN) {
    // Radii whose squares round so that a comes out a hair above radius1; the root must not
    // be taken of a negative number.
    for (float r1 = 0.1f; r1 < 3.0f; r1 += 0.037f) {
        for (float r2 = 0.1f; r2 < 3.0f; r2 += 0.041f) {
            const float outer = r1 + r2;
            const float inner = std::abs(r1 - r2);
            // These two distances are where the circles just touch, from outside and from inside,
            // so the height of the crossing is nearly zero and rounding decides its sign.
            for (float d : {outer, inner}) {
                // Equal radii, as in the first pair, make the inner distance zero; that is the
                // concentric case, not a contact.
                if (d == 0.0f) continue;
                // No number of points is demanded, as rounding may put a pair just short of
                // contact; only the points returned are checked.
                for (const Vector2& p :
                     TQGMath::GetCircleIntersectionPoints({0, 0}, r1, {d, 0}, r2)) {
                    ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << r1 << " " << r2 << " " << d;
                }
            }
        }
    }
}

}  // namespace
