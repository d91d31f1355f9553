/*
 * Grows rectangles, given as x, y, width and height, to take in points, for both float and integer
 * types. Moving a lower edge must also widen the size so that the opposite edge stays put, which
 * is why whole rectangles are compared.
 */
#include "foundations/extensions/RectExtensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;
using Thornquill::Extensions::RectExtensions;

TEST(RectExtensionsTest, AddPointGrowsToTakeInThePoint) {
    struct Case {
        Vector2 point;
        Rect expected;
    };
    // The rectangle spans x 1..3, y 2..6.
    const Case cases[] = {
        {{0, 4}, {0, 2, 3, 4}},     {{5, 4}, {1, 2, 4, 4}}, {{2, 7}, {1, 2, 2, 5}},
        {{-1, -1}, {-1, -1, 4, 7}}, {{2, 3}, {1, 2, 2, 4}},
    };
    for (const Case& c : cases) {
        const Rect rect{1, 2, 2, 4};
        EXPECT_EQ(RectExtensions::AddPoint(rect, c.point), c.expected)
            << c.point.x << ", " << c.point.y;
    }
}

TEST(RectExtensionsTest, PointInsideLeavesTheRectangleExactlyAsItWas) {
    const Rect rect{0.1f, 0.7f, 0.3f, 1.1f};
    EXPECT_EQ(RectExtensions::AddPoint(rect, rect.Center()), rect);
    // The maximum corner counts as inside, although it is computed from position and size.
    EXPECT_EQ(RectExtensions::AddPoint(rect, rect.Max()), rect);
}

TEST(RectExtensionsTest, AddPointsAndIntegerRectangles) {
    // The starting rectangle's own corner stays covered: y begins at 0 though the lowest point has
    // y = 1.
    const Rect rect = RectExtensions::AddPoints(Rect{}, std::vector<Vector2>{{2, 1}, {-1, 3}});
    EXPECT_EQ(rect, (Rect{-1, 0, 3, 3}));

    const RectInt cells{0, 0, 2, 2};
    EXPECT_EQ(RectExtensions::AddPoint(cells, {1, 1}), cells);
    // The x span becomes -2..2 and the y span 0..5, so the point lies on the far edge.
    EXPECT_EQ(RectExtensions::AddPoint(cells, {-2, 5}), (RectInt{-2, 0, 4, 5}));
    EXPECT_EQ(RectExtensions::AddPoints(cells, std::vector<Vector2Int>{{3, 0}, {0, -1}}),
              (RectInt{0, -1, 3, 3}));
}

}  // namespace
