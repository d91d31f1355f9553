#include "engine/physics/Overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

Matrix4 Trs(Vector3 position, Vector3 eulerDegrees, Vector3 scale = {1, 1, 1}) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(Euler(eulerDegrees)) *
           glm::scale(Matrix4(1.0f), scale);
}

WorldShape Box(Vector3 position, Vector3 eulerDegrees, Vector3 size) {
    return MakeWorldBox(Trs(position, eulerDegrees), {0, 0, 0}, size);
}

WorldShape Sphere(Vector3 position, float radius) {
    return WorldSphere{position, radius};
}

const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct OverlapCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlaps;
};

// A unit cube rolled 45 degrees about z points an edge (along z) up; one pitched 45 degrees
// about x points an edge (along x) down. Stacked, only the edge-edge axis y separates them:
// every face axis sees their projections overlap.
OverlapCase CrossedEdges(std::string name, float gap) {
    const float reach = 0.5f * kRoot2;
    return {std::move(name), Box({0, 0, 0}, {0, 0, 45}, {1, 1, 1}),
            Box({0.1f, 2 * reach + gap, -0.05f}, {45, 0, 0}, {1, 1, 1}), gap <= 0.0f};
}

std::vector<OverlapCase> Cases() {
    const Vector3 unit{1, 1, 1};
    const float yawedReach = 0.5f + 0.5f * kRoot2;  // a unit cube and one yawed 45 degrees
    // A corner of the unit cube at the origin, and the outward diagonal through it.
    const Vector3 corner{0.5f, 0.5f, 0.5f};
    const Vector3 diagonal = Vector3(1, 1, 1) / kRoot3;
    return {
        // Axis-aligned boxes; touching faces count.
        {"boxes apart", Box({0, 0, 0}, {}, unit), Box({1.01f, 0, 0}, {}, unit), false},
        {"boxes touching faces", Box({0, 0, 0}, {}, unit), Box({1, 0, 0}, {}, unit), true},
        {"boxes touching corners", Box({0, 0, 0}, {}, unit), Box({1, 1, -1}, {}, unit), true},
        {"boxes overlapping", Box({0, 0, 0}, {}, unit), Box({0.9f, 0.5f, 0}, {}, unit), true},
        {"box inside box", Box({0, 0, 0}, {}, {4, 4, 4}), Box({0.5f, 0, 0}, {30, 20, 10}, unit),
         true},
        // Rotated boxes: a yawed cube's edge reaches 0.5 * sqrt 2 along x.
        {"yawed box just apart", Box({0, 0, 0}, {}, unit),
         Box({yawedReach + 1e-3f, 0, 0}, {0, 45, 0}, unit), false},
        {"yawed box just touching", Box({0, 0, 0}, {}, unit),
         Box({yawedReach - 1e-3f, 0, 0}, {0, 45, 0}, unit), true},
        {"two yawed boxes face to face apart", Box({0, 0, 0}, {0, 30, 0}, unit),
         Box(Vector3(glm::mat4_cast(Euler({0, 30, 0})) * Vector4(1.002f, 0, 0, 0)), {0, 30, 0},
             unit),
         false},
        {"two yawed boxes face to face overlapping", Box({0, 0, 0}, {0, 30, 0}, unit),
         Box(Vector3(glm::mat4_cast(Euler({0, 30, 0})) * Vector4(0.998f, 0, 0, 0)), {0, 30, 0},
             unit),
         true},
        // Only the edge-edge axis separates.
        CrossedEdges("crossed edges apart", 0.02f),
        CrossedEdges("crossed edges overlapping", -0.02f),
        // Spheres; touching counts.
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({0, 2, 0}, 1), true},
        {"sphere inside sphere", Sphere({0, 0, 0}, 3), Sphere({1, 0, 0}, 0.5f), true},
        // Sphere and box: near a corner the face distances are all within the radius, yet the
        // corner itself is out of reach.
        {"sphere off a box corner", Box({0, 0, 0}, {}, unit),
         Sphere(corner + diagonal * 0.51f, 0.5f), false},
        {"sphere on a box corner", Box({0, 0, 0}, {}, unit),
         Sphere(corner + diagonal * 0.49f, 0.5f), true},
        {"sphere touching a face", Box({0, 0, 0}, {}, unit), Sphere({1, 0.2f, 0}, 0.5f), true},
        {"sphere apart from a face", Box({0, 0, 0}, {}, unit), Sphere({1.01f, 0, 0}, 0.5f), false},
        {"sphere inside box", Box({0, 0, 0}, {}, {4, 4, 4}), Sphere({1, 1, 1}, 0.5f), true},
        {"box inside sphere", Box({0, 0, 0}, {10, 20, 30}, unit), Sphere({0, 0, 0}, 5), true},
        {"sphere off a yawed box corner", Box({0, 0, 0}, {0, 45, 0}, unit),
         Sphere({0.5f * kRoot2 + 0.51f, 0, 0}, 0.5f), false},
        {"sphere on a yawed box corner", Box({0, 0, 0}, {0, 45, 0}, unit),
         Sphere({0.5f * kRoot2 + 0.49f, 0, 0}, 0.5f), true},
        // A NaN from a broken transform makes a shape overlap nothing.
        {"box with NaN centre", Box({0, 0, 0}, {}, unit), Box({kNaN, 0, 0}, {}, unit), false},
        {"box with NaN extent", Box({0, 0, 0}, {}, unit),
         WorldBox{{0, 0, 0}, {kRight, kUp, kForward}, {kNaN, 1, 1}}, false},
        {"sphere with NaN centre", Box({0, 0, 0}, {}, unit), Sphere({0, kNaN, 0}, 1), false},
        {"sphere with NaN radius", Sphere({0, 0, 0}, 1), Sphere({0, 0, 0}, kNaN), false},
    };
}

TEST(OverlapTest, ShapePairs) {
    for (const OverlapCase& c : Cases()) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
        // The broad phase must never drop a pair the exact test keeps.
        if (c.overlaps) {
            EXPECT_TRUE(Overlaps(AabbOf(c.a), AabbOf(c.b))) << c.name;
        }
    }
}

TEST(OverlapTest, AabbPairs) {
    const Aabb unit{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        Aabb other;
        bool overlaps;
    };
    const Case cases[] = {
        {{{1, 0, 0}, {2, 1, 1}}, true},
        {{{0, 1, 0}, {1, 2, 1}}, true},
        {{{0, 0, -1}, {1, 1, 0}}, true},
        {{{1.01f, 0, 0}, {2, 1, 1}}, false},
        {{{0, -2, 0}, {1, -0.01f, 1}}, false},
        {{{0, 0, 1.01f}, {1, 1, 2}}, false},
        {{{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}}, true},
        {{{kNaN, 0, 0}, {1, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(unit, c.other), c.overlaps);
        EXPECT_EQ(Overlaps(c.other, unit), c.overlaps);
    }
}

// Independent check of the separating axis test: two convex solids meet exactly when an edge
// of one meets the other solid. Segment against box is a plain slab clip.
bool SegmentMeetsBox(Vector3 p, Vector3 q, const WorldBox& box) {
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float start = glm::dot(p - box.center, box.axis[i]);
        const float delta = glm::dot(q - p, box.axis[i]);
        const float h = box.halfExtents[i];
        if (std::abs(delta) < 1e-12f) {
            if (std::abs(start) > h) return false;
            continue;
        }
        float enter = (-h - start) / delta;
        float leave = (h - start) / delta;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

bool EdgesMeetBox(const WorldBox& edges, const WorldBox& solid) {
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (float sj : {-1.0f, 1.0f}) {
            for (float sk : {-1.0f, 1.0f}) {
                const Vector3 mid = edges.center + sj * edges.halfExtents[j] * edges.axis[j] +
                                    sk * edges.halfExtents[k] * edges.axis[k];
                const Vector3 along = edges.halfExtents[i] * edges.axis[i];
                if (SegmentMeetsBox(mid - along, mid + along, solid)) return true;
            }
        }
    }
    return false;
}

TEST(OverlapTest, BoxBoxAgreesWithEdgeClippingOnRandomPairs) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> position(-2.0f, 2.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.5f);
    int overlapping = 0;
    int separated = 0;
    for (int n = 0; n < 20000; ++n) {
        const WorldBox a = std::get<WorldBox>(Box({0, 0, 0}, {angle(rng), angle(rng), angle(rng)},
                                                  {size(rng), size(rng), size(rng)}));
        const WorldBox b = std::get<WorldBox>(Box({position(rng), position(rng), position(rng)},
                                                  {angle(rng), angle(rng), angle(rng)},
                                                  {size(rng), size(rng), size(rng)}));
        const bool expected = EdgesMeetBox(a, b) || EdgesMeetBox(b, a);
        ASSERT_EQ(Overlaps(a, b), expected) << "pair " << n;
        (expected ? overlapping : separated)++;
    }
    // The scene must exercise both outcomes for the comparison to mean anything.
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(separated, 2000);
}

// Boxes of (nearly) one orientation have (nearly) parallel edges: their edge-edge axes shrink
// to rounding noise, which must not separate boxes that overlap, far out along the track too.
TEST(OverlapTest, NearlyParallelEdgesNeverSeparateFalsely) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> size(0.1f, 5.0f);
    std::uniform_real_distribution<float> along(0.0f, 200.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> inside(0.0f, 0.999f);
    std::uniform_real_distribution<float> tinyExponent(-7.5f, -4.0f);
    for (int n = 0; n < 20000; ++n) {
        const Quaternion q = Euler({angle(rng), angle(rng), angle(rng)});
        const Vector3 turnAxis = glm::normalize(Vector3(unit(rng), unit(rng), unit(rng)));
        const float turn = n % 4 == 0 ? 0.0f : std::pow(10.0f, tinyExponent(rng));
        const Quaternion qb = glm::angleAxis(turn, turnAxis) * q;
        const Vector3 sizeA{size(rng), size(rng), size(rng)};
        const Vector3 sizeB{size(rng), size(rng), size(rng)};
        const Vector3 origin{6.0f * unit(rng), 0.0f, along(rng)};
        const auto place = [](Vector3 p, Quaternion r, Vector3 s) {
            return MakeWorldBox(glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(r), {}, s);
        };
        const WorldBox a = place(origin, q, sizeA);
        // Offset mostly along one of a's axes, up to just short of touching.
        const int primary = n % 3;
        Vector3 offset(0.0f);
        for (int k = 0; k < 3; ++k) {
            const float share = k == primary ? 1.0f : 0.3f;
            const float sign = unit(rng) < 0.0f ? -1.0f : 1.0f;
            offset += a.axis[k] * (0.5f * (sizeA[k] + sizeB[k]) * inside(rng) * share * sign);
        }
        ASSERT_TRUE(Overlaps(a, place(origin + offset, qb, sizeB))) << "pair " << n;

        const float apart = 0.5f * (sizeA[primary] + sizeB[primary]) * 1.01f;
        ASSERT_FALSE(Overlaps(a, place(origin + a.axis[primary] * apart, qb, sizeB)))
            << "pair " << n;
    }
}

}  // namespace
}  // namespace engine
