/*
 * Checks resizing, distance and rotation about an axis for 3D vectors. As each operation that
 * changes a vector has a returning and an in-place form, every case checks the first against the
 * table and the second for exact equality with the first. The last test compares rotation with the
 * engine's own Euler angles, so that the two cannot drift apart in sign or unit.
 */
#include "foundations/extensions/Vector3Extensions.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Thornquill::Extensions::Vector3Extensions;

void ExpectNear(Vector3 actual, Vector3 expected) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST(Vector3ExtensionsTest, ResizedKeepsDirectionAndSetsLength) {
    struct Case {
        Vector3 v;
        float length;
        Vector3 expected;
    };
    // The vector (2, 3, 6) has length 7, so a target of 14 doubles it. The last two rows are too
    // short to have a direction and give zero instead of being scaled up.
    const Case cases[] = {
        {{2, 3, 6}, 14, {4, 6, 12}},
        {{0, 0, -1}, 3, {0, 0, -3}},
        {{0, 0.00001f, 0}, 5, {0, 0, 0}},
        {{0, 0, 0}, 5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(Vector3Extensions::Resized(c.v, c.length), c.expected);
        Vector3 inPlace = c.v;
        Vector3Extensions::Resize(inPlace, c.length);
        EXPECT_EQ(inPlace, Vector3Extensions::Resized(c.v, c.length));
    }
}

TEST(Vector3ExtensionsTest, Distances) {
    // The offset is (2, 3, 6), giving a length of 7 and a square of 49.
    EXPECT_FLOAT_EQ(Vector3Extensions::Distance({1, 1, 1}, {3, 4, 7}), 7);
    EXPECT_FLOAT_EQ(Vector3Extensions::SqrDistance({1, 1, 1}, {3, 4, 7}), 49);
}

TEST(Vector3ExtensionsTest, RotatedAboutAnAxis) {
    struct Case {
        Vector3 v;
        float degrees;
        Vector3 axis;
        Vector3 expected;
    };
    // The quarter turns fix the sign of rotation about each main axis. A half turn about up keeps
    // y and negates x and z, and a third of a turn about (1, 1, 1) moves x to y, y to z and z to
    // x.
    const Case cases[] = {
        // A positive turn about up takes forward to the right, like a positive yaw.
        {engine::kForward, 90, engine::kUp, engine::kRight},
        {engine::kForward, 90, {0, 5, 0}, engine::kRight},  // the axis is normalized
        {engine::kUp, 90, engine::kRight, engine::kForward},
        {engine::kRight, 90, engine::kForward, engine::kUp},
        {{1, 2, 3}, 180, engine::kUp, {-1, 2, -3}},
        {{1, 2, 3}, 120, {1, 1, 1}, {3, 1, 2}},  // cycles the components
        {{1, 2, 3}, 33, {0, 0, 0}, {1, 2, 3}},   // no axis: unchanged rather than NaN
    };
    for (const Case& c : cases) {
        ExpectNear(Vector3Extensions::Rotated(c.v, c.degrees, c.axis), c.expected);
        Vector3 inPlace = c.v;
        Vector3Extensions::Rotate(inPlace, c.degrees, c.axis);
        EXPECT_EQ(inPlace, Vector3Extensions::Rotated(c.v, c.degrees, c.axis));
    }
}

TEST(Vector3ExtensionsTest, RotatedAgreesWithEngineYaw) {
    // All three components are non-zero and differ in size, so a swapped axis or a flipped sign
    // would show.
    const Vector3 v{0.3f, -1.2f, 2.5f};
    ExpectNear(Vector3Extensions::Rotated(v, 37, engine::kUp), engine::Euler({0, 37, 0}) * v);
}

}  // namespace
