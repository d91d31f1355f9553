/*
 * Grows axis-aligned boxes, float and integer, to take in a single point or a whole sequence, and
 * checks the outcome through Min and Max or against the whole box. AddPoint returns a new box and
 * the one passed in keeps its value. A point already inside must give back an equal box, so the
 * float tests compare exactly and choose numbers that would show any needless recomputation.
 */
#include "foundations/extensions/BoundsExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace {

using engine::Bounds;
using engine::BoundsInt;
using engine::Vector3;
using engine::Vector3Int;
using Thornquill::Extensions::BoundsExtensions;

TEST(BoundsExtensionsTest, AddPointGrowsToTakeInThePoint) {
    struct Case {
        Vector3 point;
        Vector3 min, max;
    };
    // The box spans -1..1 on every axis.
    const Case cases[] = {
        {{3, 0, 0}, {-1, -1, -1}, {3, 1, 1}},
        {{0, -4, 0}, {-1, -4, -1}, {1, 1, 1}},
        {{2, -2, 5}, {-1, -2, -1}, {2, 1, 5}},
        {{0.5f, 0.5f, 0.5f}, {-1, -1, -1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Bounds box{{0, 0, 0}, {2, 2, 2}};
        const Bounds grown = BoundsExtensions::AddPoint(box, c.point);
        EXPECT_EQ(grown.Min(), c.min);
        EXPECT_EQ(grown.Max(), c.max);
        EXPECT_EQ(box, (Bounds{{0, 0, 0}, {2, 2, 2}}));  // taken by value
    }
}

TEST(BoundsExtensionsTest, PointInsideLeavesTheBoxExactlyAsItWas) {
    // Centre and size that do not survive a trip through min and max unrounded.
    const Bounds box{{0.1f, 0.7f, 0.1f}, {1.1f, 0.7f, 0.123f}};
    EXPECT_EQ(BoundsExtensions::AddPoint(box, box.center), box);
    // The minimum corner lies on the surface, and a point on the surface counts as inside.
    EXPECT_EQ(BoundsExtensions::AddPoint(box, box.Min()), box);
    // Growing one axis leaves the others' centre and size untouched.
    const Bounds grown = BoundsExtensions::AddPoint(box, {100, box.center.y, box.center.z});
    EXPECT_EQ(grown.center.y, box.center.y);
    EXPECT_EQ(grown.size.z, box.size.z);
    EXPECT_FLOAT_EQ(grown.Max().x, 100);
}

TEST(BoundsExtensionsTest, AddPointsTakesInEveryPoint) {
    const Bounds empty{{0, 0, 0}, {0, 0, 0}};
    // A list has no indexing, so AddPoints has to manage with iteration alone.
    const std::list<Vector3> points{{1, 2, 3}, {-1, 0, 0}, {0, -5, 1}};
    const Bounds box = BoundsExtensions::AddPoints(empty, points);
    EXPECT_EQ(box.Min(), Vector3(-1, -5, 0));
    EXPECT_EQ(box.Max(), Vector3(1, 2, 3));
    EXPECT_EQ(BoundsExtensions::AddPoints(empty, std::vector<Vector3>{}), empty);
}

TEST(BoundsExtensionsTest, IntegerBox) {
    // The first triple is the minimum corner here, not the centre as in Bounds, so the box spans
    // 0..2 on each axis. Taking in y = 5 gives a maximum of exactly 5, not one past it.
    const BoundsInt box{{0, 0, 0}, {2, 2, 2}};
    const BoundsInt grown = BoundsExtensions::AddPoint(box, {-1, 5, 1});
    EXPECT_EQ(grown.Min(), Vector3Int(-1, 0, 0));
    EXPECT_EQ(grown.Max(), Vector3Int(2, 5, 2));
    EXPECT_EQ(BoundsExtensions::AddPoint(box, {1, 1, 1}), box);

    const BoundsInt many =
        BoundsExtensions::AddPoints(box, std::vector<Vector3Int>{{4, 0, 0}, {0, 0, -3}});
    EXPECT_EQ(many.Min(), Vector3Int(0, 0, -3));
    EXPECT_EQ(many.Max(), Vector3Int(4, 2, 2));
}

}  // namespace
