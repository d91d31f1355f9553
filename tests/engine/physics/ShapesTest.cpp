/*
 * These tests check how a matrix, a centre and a size become a world box or sphere, and how such a
 * shape gets its axis-aligned bounds. Trs builds the matrices, and the corner helpers work out
 * where the corners should be straight from the matrix, without MakeWorldBox. The cases run from
 * plain and mirrored transforms through shear and collapsed axes to spheres. Boxes are checked for
 * a right-handed orthonormal frame as well as for position and extents.
 */
#include "engine/physics/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {

// The scale applies first, then the rotation, then the translation. With position (0, 0, 40), no
// rotation and scale (-1, 1, 1), the point (2, 0.5, 5) goes to (-2, 0.5, 45).
Matrix4 Trs(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Euler(eulerDegrees)) *
           glm::scale(Matrix4(1.0f), scale);
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Bit i of k picks the side along axis i: k = 5 is binary 101, which gives plus on axis 0, minus
// on axis 1 and plus on axis 2.
std::array<Vector3, 8> Corners(const WorldBox& box) {
    std::array<Vector3, 8> corners;
    for (int k = 0; k < 8; ++k) {
        corners[k] = box.center;
        for (int i = 0; i < 3; ++i) {
            const float s = (k >> i & 1) ? 1.0f : -1.0f;
            corners[k] += s * box.halfExtents[i] * box.axis[i];
        }
    }
    return corners;
}

// Size is the full edge length, hence the half steps from the centre. A negative size only swaps
// opposite corners, so the set of eight stays the same.
std::array<Vector3, 8> TransformedLocalCorners(const Matrix4& world, Vector3 center, Vector3 size) {
    std::array<Vector3, 8> corners;
    for (int k = 0; k < 8; ++k) {
        Vector3 local = center;
        for (int i = 0; i < 3; ++i)
            local[i] += ((k >> i & 1) ? 0.5f : -0.5f) * size[i];
        // The w of 1 makes the translation part of the matrix count.
        corners[k] = Vector3(world * Vector4(local, 1.0f));
    }
    return corners;
}

void ExpectOrthonormalRightHanded(const WorldBox& box, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::length(box.axis[i]), 1.0f, 1e-5f) << what << " axis " << i;
        // The wrapped index covers the three pairs 0-1, 1-2 and 2-0.
        EXPECT_NEAR(glm::dot(box.axis[i], box.axis[(i + 1) % 3]), 0.0f, 1e-5f) << what;
    }
    // A mirrored frame still passes the length and angle checks, but there the cross product is
    // the opposite of axis 2, so only this line tells it apart.
    ExpectNear(glm::cross(box.axis[0], box.axis[1]), box.axis[2], 1e-5f, what + " handedness");
}

// Corners as sets: a box whose axes flipped sign has the same corners in another order.
void ExpectSameCorners(const WorldBox& box, const Matrix4& world, Vector3 center, Vector3 size,
                       const std::string& what) {
    const auto actual = Corners(box);
    for (const Vector3& e : TransformedLocalCorners(world, center, size)) {
        // A start value far above any distance in these cases, so the first corner replaces it.
        float best = 1e9f;
        for (const Vector3& a : actual)
            best = std::min(best, glm::length(a - e));
        EXPECT_LT(best, 1e-4f) << what << " corner (" << e.x << ", " << e.y << ", " << e.z << ")";
    }
}

// Without shear the world box must be exactly the transformed local box: the same eight
// corners, whatever mirroring or negative scale the matrix holds.
TEST(ShapesTest, WorldBoxIsTheTransformedLocalBox) {
    struct Case {
        const char* name;
        Matrix4 world;
        Vector3 center;
        Vector3 size;
    };
    // Used as a parent: the child at (2, 0, 10) lands at x = 3 - 2 = 1 and z = 80 + 10 = 90.
    const Matrix4 mirroredSection = Trs({3, 0, 80}, {0, 0, 0}, {-1, 1, 1});
    const Case cases[] = {
        {"identity", Matrix4(1.0f), {0, 0, 0}, {1, 2, 3}},
        {"translated rotated", Trs({1, 2, 3}, {10, 30, 50}, {1, 1, 1}), {0.5f, 0, -1}, {2, 1, 1}},
        {"non-uniform", Trs({0, 0, 5}, {0, 45, 0}, {2, 0.5f, 3}), {1, 1, 1}, {1, 1, 1}},
        {"mirror x", Trs({0, 0, 40}, {0, 0, 0}, {-1, 1, 1}), {2, 0.5f, 5}, {1, 1, 4}},
        {"mirror x under yaw", Trs({0, 0, 40}, {0, 30, 0}, {-1, 1, 1}), {2, 0, 1}, {1, 2, 3}},
        {"mirror z, scaled", Trs({0, 0, 0}, {20, 0, 70}, {1.5f, 2, -3}), {0, 1, 0}, {1, 1, 1}},
        {"two negative axes", Trs({0, 0, 0}, {0, 0, 0}, {-2, -1, 1}), {1, 0, 0}, {1, 1, 1}},
        {"all negative", Trs({5, 0, 0}, {0, 90, 0}, {-1, -2, -3}), {0, 0, 1}, {2, 2, 2}},
        {"negative size", Matrix4(1.0f), {0, 0, 0}, {-1, 2, -3}},
        {"child of mirrored section",
         mirroredSection * Trs({2, 0, 10}, {0, 25, 0}, {1, 1, 2}),
         {0, 0.5f, 0},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const WorldBox box = MakeWorldBox(c.world, c.center, c.size);
        ExpectOrthonormalRightHanded(box, c.name);
        ExpectSameCorners(box, c.world, c.center, c.size, c.name);
    }
}

// The track's mirrored sections: a negative x scale on the section root puts the child on the
// other side of the track with the same extents.
TEST(ShapesTest, MirroredSectionMirrorsPositionAndKeepsExtents) {
    const Matrix4 plain = Trs({0, 0, 40}, {0, 0, 0}, {1, 1, 1});
    const Matrix4 mirrored = Trs({0, 0, 40}, {0, 0, 0}, {-1, 1, 1});
    // The yaw leaves the local centre (0, 1, 0) in place, so the plain box is centred at (2.5, 1,
    // 52) and the mirrored one at (-2.5, 1, 52).
    const Matrix4 child = Trs({2.5f, 0, 12}, {0, 30, 0}, {1, 1, 1});
    const Vector3 size{1, 2, 4};

    const WorldBox a = MakeWorldBox(plain * child, {0, 1, 0}, size);
    const WorldBox b = MakeWorldBox(mirrored * child, {0, 1, 0}, size);
    ExpectNear(b.center, {-a.center.x, a.center.y, a.center.z}, 1e-5f, "centre");
    ExpectNear(b.halfExtents, a.halfExtents, 1e-5f, "extents");
    ExpectNear(b.halfExtents, size * 0.5f, 1e-5f, "extents are the local half size");
    ExpectOrthonormalRightHanded(b, "mirrored");

    const Aabb boundsA = AabbOf(a);
    const Aabb boundsB = AabbOf(b);
    // Negating x swaps the ends of the range: bounds from 1 to 4 become -4 to -1, so the new
    // minimum comes from the old maximum. The y and z ranges stay as they were.
    ExpectNear(boundsB.min, {-boundsA.max.x, boundsA.min.y, boundsA.min.z}, 1e-5f, "aabb min");
    ExpectNear(boundsB.max, {-boundsA.min.x, boundsA.max.y, boundsA.max.z}, 1e-5f, "aabb max");

    // Plain mirroring with no rotation keeps the world axes as they are.
    const WorldBox flat = MakeWorldBox(mirrored, {3, 0, 0}, size);
    ExpectNear(flat.center, {-3, 0, 40}, 0.0f, "mirrored centre");
    // The negative scale moves the centre to x = -3 but must not turn axis 0 to the left, which
    // would make the frame left-handed. The zero tolerance asks for exact values.
    ExpectNear(flat.axis[0], kRight, 0.0f, "axis 0");
    ExpectNear(flat.axis[1], kUp, 0.0f, "axis 1");
    ExpectNear(flat.axis[2], kForward, 0.0f, "axis 2");
}

// A rotated child under a non-uniformly scaled parent is sheared; the box must still be a box
// and must enclose the sheared shape, or contacts with its corners would be missed.
TEST(ShapesTest, ShearedBoxEnclosesTheTransformedCorners) {
    // The parent's scale acts after the child's rotation, so the box edges are stretched by
    // different amounts and no longer meet at right angles.
    const Matrix4 world =
        Trs({0, 0, 0}, {0, 0, 0}, {3, 1, -1}) * Trs({0, 0, 0}, {0, 45, 20}, {1, 1, 1});
    const Vector3 size{1, 2, 1};
    const WorldBox box = MakeWorldBox(world, {0, 0, 0}, size);
    ExpectOrthonormalRightHanded(box, "sheared");
    // Largest share of a half extent that any corner reaches. Enclosing alone would also pass for
    // a box far too big; a share of 1 means some corner lies on a face.
    float touchesFace = 0.0f;
    for (const Vector3& p : TransformedLocalCorners(world, {0, 0, 0}, size)) {
        for (int i = 0; i < 3; ++i) {
            const float along = std::abs(glm::dot(p - box.center, box.axis[i]));
            EXPECT_LE(along, box.halfExtents[i] + 1e-5f);
            touchesFace = std::max(touchesFace, along / box.halfExtents[i]);
        }
    }
    EXPECT_NEAR(touchesFace, 1.0f, 1e-5f) << "the enclosing box should be tight on some face";
}

// Zero scale or zero size flattens the box; it must keep a full frame so the overlap tests
// still work on it.
TEST(ShapesTest, CollapsedAxesStillGiveAFullFrame) {
    struct Case {
        const char* name;
        Matrix4 world;
        Vector3 size;
        Vector3 expectedHalf;
    };
    // The expected half extents are half the size times the absolute scale: size 2 with scale (1,
    // 0, -2) gives (1, 0, 2). A collapsed axis has no direction left in the matrix, yet the frame
    // check still wants a unit one.
    const Case cases[] = {
        {"zero x scale", Trs({1, 2, 3}, {0, 30, 0}, {0, 1, 1}), {2, 2, 2}, {0, 1, 1}},
        {"zero y scale", Trs({1, 2, 3}, {10, 30, 0}, {1, 0, -2}), {2, 2, 2}, {1, 0, 2}},
        {"zero x and y scale", Trs({1, 2, 3}, {0, 30, 40}, {0, 0, 1}), {2, 2, 2}, {0, 0, 1}},
        {"zero matrix", Matrix4(0.0f), {2, 2, 2}, {0, 0, 0}},
        {"zero size", Trs({0, 0, 0}, {0, 60, 0}, {1, 1, 1}), {2, 0, 2}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        const WorldBox box = MakeWorldBox(c.world, {0, 0, 0}, c.size);
        ExpectOrthonormalRightHanded(box, c.name);
        ExpectNear(box.halfExtents, c.expectedHalf, 1e-5f, c.name);
        ExpectSameCorners(box, c.world, {0, 0, 0}, c.size, c.name);
    }
}

// The result stays a sphere under uneven scale, so the radius follows the axis that stretches most
// and the sphere still covers the stretched shape.
TEST(ShapesTest, SphereTakesTheLargestAbsoluteAxisScale) {
    struct Case {
        Vector3 scale;
        float expectedRadius;
    };
    // The local radius is 0.5, so scale (-4, 1, 2) gives 4 * 0.5 = 2; the sign must not make the
    // radius negative or let the 2 win.
    const Case cases[] = {
        {{1, 1, 1}, 0.5f}, {{1, 3, 2}, 1.5f}, {{-4, 1, 2}, 2.0f}, {{0.5f, -0.25f, 0.1f}, 0.25f}};
    for (const Case& c : cases) {
        const Matrix4 world = Trs({0, 0, 10}, {0, 30, 0}, c.scale);
        const WorldSphere s = MakeWorldSphere(world, {1, 0, 0}, 0.5f);
        EXPECT_NEAR(s.radius, c.expectedRadius, 1e-5f);
        ExpectNear(s.center, Vector3(world * Vector4(1, 0, 0, 1)), 1e-5f, "sphere centre");
    }
    const WorldSphere mirrored =
        MakeWorldSphere(Trs({0, 0, 40}, {0, 0, 0}, {-1, 1, 1}), {2, 1, 0}, 1);
    ExpectNear(mirrored.center, {-2, 1, 40}, 0.0f, "mirrored sphere");
    EXPECT_EQ(mirrored.radius, 1.0f);
}

TEST(ShapesTest, AabbEnclosesTheShapeTightly) {
    const WorldBox yawed =
        MakeWorldBox(Trs({0, 0, 5}, {0, 45, 0}, {1, 1, 1}), {0, 0, 0}, {2, 2, 4});
    const Aabb a = AabbOf(yawed);
    // At 45 degrees the half extents 1 and 2 both add to the reach along x and z: 3 * 0.7071,
    // about 2.12. The yaw leaves the y half extent at 1.
    const float reach = (1.0f + 2.0f) * std::sqrt(0.5f);
    ExpectNear(a.min, {-reach, -1, 5 - reach}, 1e-5f, "box min");
    ExpectNear(a.max, {reach, 1, 5 + reach}, 1e-5f, "box max");

    // A sphere reaches its radius both ways on each axis, so x runs from 1 - 0.5 to 1 + 0.5. These
    // values are exact in binary, which allows the equality check.
    const Aabb s = AabbOf(WorldShape{WorldSphere{{1, 2, 3}, 0.5f}});
    EXPECT_EQ(s, (Aabb{{0.5f, 1.5f, 2.5f}, {1.5f, 2.5f, 3.5f}}));
}

}  // namespace
}  // namespace engine
