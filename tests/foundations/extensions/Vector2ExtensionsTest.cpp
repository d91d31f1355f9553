/*
 * Checks resizing, distance and rotation of 2D vectors. Resizing and rotation come in two forms,
 * one returning a new vector and one changing its argument, and each case runs both. The returned
 * value is compared with the table within a tolerance, and the in-place result must then equal it
 * exactly.
 */
#include "foundations/extensions/Vector2Extensions.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using Thornquill::Extensions::Vector2Extensions;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(Vector2ExtensionsTest, ResizedKeepsDirectionAndSetsLength) {
    struct Case {
        Vector2 v;
        float length;
        Vector2 expected;
    };
    // The vector (3, 4) has length 5, so a target of 10 doubles it, and a negative target reverses
    // its direction. Vectors too short to have a dependable direction become zero whatever length
    // is asked for; in the fifth row each component is 0.000005 and the magnitude about 0.000007.
    const Case cases[] = {
        {{3, 4}, 10, {6, 8}},
        {{0, -2}, 0.5f, {0, -0.5f}},
        {{3, 4}, -5, {-3, -4}},
        {{0.00001f, 0}, 7, {0, 0}},  // magnitude 0.00001 is not above the threshold
        {{0.000005f, 0.000005f}, 7, {0, 0}},
        {{0, 0}, 7, {0, 0}},
        {{0.00002f, 0}, 7, {7, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Vector2Extensions::Resized(c.v, c.length), c.expected);
        Vector2 inPlace = c.v;
        Vector2Extensions::Resize(inPlace, c.length);
        EXPECT_EQ(inPlace, Vector2Extensions::Resized(c.v, c.length));
    }
}

TEST(Vector2ExtensionsTest, Distances) {
    // The offset is (3, 4), so the distance is 5 and its square 25.
    EXPECT_FLOAT_EQ(Vector2Extensions::Distance({1, 1}, {4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector2Extensions::SqrDistance({1, 1}, {4, 5}), 25);
    EXPECT_EQ(Vector2Extensions::Distance({2, 2}, {2, 2}), 0);
}

TEST(Vector2ExtensionsTest, RotatedTurnsCounterClockwise) {
    struct Case {
        Vector2 v;
        float degrees;
        Vector2 expected;
    };
    // Angles are in degrees, and a positive quarter turn takes x to y. The full turn is compared
    // within a tolerance because its sine and cosine may be rounded.
    const Case cases[] = {
        {{1, 0}, 90, {0, 1}},
        {{1, 0}, -90, {0, -1}},
        {{0, 1}, 90, {-1, 0}},
        {{2, 0}, 180, {-2, 0}},
        {{1, 0}, 45, {0.70710678f, 0.70710678f}},
        {{3, 4}, 360, {3, 4}},
        {{3, 4}, 0, {3, 4}},
    };
    for (const Case& c : cases) {
        ExpectNear(Vector2Extensions::Rotated(c.v, c.degrees), c.expected);
        Vector2 inPlace = c.v;
        Vector2Extensions::Rotate(inPlace, c.degrees);
        EXPECT_EQ(inPlace, Vector2Extensions::Rotated(c.v, c.degrees));
    }
}

}  // namespace
