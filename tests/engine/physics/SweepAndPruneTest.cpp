#include "engine/physics/SweepAndPrune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/Overlap.h"

namespace engine {
namespace {

using Pairs = std::vector<SweepAndPrune::IndexPair>;

Pairs BruteForce(const std::vector<Aabb>& boxes) {
    Pairs pairs;
    for (uint32_t a = 0; a < boxes.size(); ++a) {
        for (uint32_t b = a + 1; b < boxes.size(); ++b) {
            if (Overlaps(boxes[a], boxes[b])) pairs.emplace_back(a, b);
        }
    }
    return pairs;
}

Aabb RandomBox(std::mt19937& rng, float spanZ) {
    std::uniform_real_distribution<float> x(-6.0f, 6.0f);
    std::uniform_real_distribution<float> y(0.0f, 2.0f);
    std::uniform_real_distribution<float> z(0.0f, spanZ);
    std::uniform_real_distribution<float> half(0.05f, 1.5f);
    const Vector3 c{x(rng), y(rng), z(rng)};
    const Vector3 h{half(rng), half(rng), half(rng)};
    return {c - h, c + h};
}

// Random scenes stepped with small moves, a few large jumps (which scramble the order) and
// changes in the number of boxes: the pairs must always be those of testing every pair.
TEST(SweepAndPruneTest, EqualsBruteForceOnRandomScenes) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> nudge(-0.2f, 0.2f);
    std::uniform_int_distribution<int> coin(0, 19);
    const int counts[] = {0, 1, 2, 17, 60, 300};
    for (int count : counts) {
        std::vector<Aabb> boxes;
        for (int i = 0; i < count; ++i)
            boxes.push_back(RandomBox(rng, 200.0f));
        SweepAndPrune sweep;
        size_t pairsSeen = 0;
        for (int step = 0; step < 40; ++step) {
            for (Aabb& box : boxes) {
                if (coin(rng) == 0) {
                    box = RandomBox(rng, 200.0f);
                } else {
                    const Vector3 move{nudge(rng), 0.0f, nudge(rng)};
                    box.min += move;
                    box.max += move;
                }
            }
            if (step == 20 && count > 2) boxes.resize(count / 2);
            if (step == 30) {
                for (int i = 0; i < 5; ++i)
                    boxes.push_back(RandomBox(rng, 200.0f));
            }
            sweep.Update(boxes);
            ASSERT_EQ(sweep.Pairs(), BruteForce(boxes)) << count << " boxes, step " << step;
            pairsSeen += sweep.Pairs().size();
        }
        if (count >= 60) {
            EXPECT_GT(pairsSeen, 0u) << "scene too sparse to test anything";
        }
    }
}

// Steps in which only a few boxes change, as in a game (walls and coins stay, the car and a few
// movers do not): the kept pairs and those looked up for the changed boxes must together be
// those of testing every pair, through long boxes, jumps, copies of another box (tied keys),
// NaN and back. A second sweep is told which boxes may have changed (those written, some to the
// value they had, and a few untouched) and must give the same pairs.
TEST(SweepAndPruneTest, FewChangedBoxesGiveThePairsOfTestingEveryPair) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> changes(0, 6);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_real_distribution<float> nudge(-0.5f, 0.5f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 200; ++i)
        boxes.push_back(RandomBox(rng, 100.0f));
    for (int i = 0; i < 200; i += 25) {  // walls along z
        boxes[i].min.z = float(i) / 2.0f;
        boxes[i].max.z = boxes[i].min.z + 40.0f;
    }
    std::uniform_int_distribution<size_t> pick(0, boxes.size() - 1);
    SweepAndPrune sweep, told;
    std::vector<uint32_t> written;
    size_t pairsSeen = 0;
    for (int step = 0; step < 300; ++step) {
        written.clear();
        const auto write = [&written](size_t i) {
            if (std::find(written.begin(), written.end(), i) == written.end()) {
                written.push_back(static_cast<uint32_t>(i));
            }
        };
        write(pick(rng));  // as it was
        for (int n = changes(rng); n > 0; --n) {
            const size_t i = pick(rng);
            write(i);
            Aabb& box = boxes[i];
            switch (kind(rng)) {
                case 0:
                    box = RandomBox(rng, 100.0f);
                    break;
                case 1:
                    box = boxes[pick(rng)];
                    break;
                case 2:
                    box.max.z = nan;
                    break;
                default: {
                    const Vector3 move{nudge(rng), 0.0f, nudge(rng)};
                    box = {box.min + move, box.max + move};
                    if (std::isnan(box.max.z)) box.max.z = box.min.z + 1.0f;
                }
            }
        }
        const bool moved = sweep.Update(boxes);
        ASSERT_EQ(sweep.Pairs(), BruteForce(boxes)) << "step " << step;
        ASSERT_EQ(told.Update(boxes, written), moved || step == 0) << "step " << step;
        ASSERT_EQ(told.Pairs(), sweep.Pairs()) << "told, step " << step;
        pairsSeen += sweep.Pairs().size();
    }
    EXPECT_GT(pairsSeen, 300u) << "scene too sparse to test anything";
}

// A grid of unit boxes that touch their neighbours, with many equal z values: touching pairs
// count, and ties in the sort must not lose any.
TEST(SweepAndPruneTest, TouchingBoxesAndTiedKeysPair) {
    std::vector<Aabb> boxes;
    for (int x = 0; x < 4; ++x) {
        for (int z = 0; z < 5; ++z) {
            const Vector3 min{float(x), 0.0f, float(z)};
            boxes.push_back({min, min + Vector3(1.0f)});
        }
    }
    boxes.push_back({{-5, -1, 0}, {5, 0, 0}});  // flat, touching the bottom of the first row
    SweepAndPrune sweep;
    sweep.Update(boxes);
    const Pairs expected = BruteForce(boxes);
    EXPECT_EQ(sweep.Pairs(), expected);
    // Each grid box touches its up-to-8 neighbours in the x-z plane: 4x5 grid has 3*5 + 4*4
    // edge neighbours and 2 * 3*4 diagonal ones; the flat slab touches the 4 boxes at z = 0.
    EXPECT_EQ(expected.size(), size_t(15 + 16 + 24 + 4));
}

TEST(SweepAndPruneTest, PairsAreOrderedAndStableAcrossSteps) {
    // Three boxes in reverse z order overlapping in a chain, and one that overlaps all.
    std::vector<Aabb> boxes = {{{0, 0, 4}, {1, 1, 6}},
                               {{0, 0, 2}, {1, 1, 4.5f}},
                               {{0, 0, 0}, {1, 1, 2.5f}},
                               {{0, 0, -1}, {1, 1, 7}}};
    SweepAndPrune sweep;
    sweep.Update(boxes);
    const Pairs expected = {{0, 1}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    EXPECT_EQ(sweep.Pairs(), expected);
    // Swapping the z order of the boxes keeps the same pairs in the same order.
    std::swap(boxes[0].min.z, boxes[2].min.z);
    std::swap(boxes[0].max.z, boxes[2].max.z);
    sweep.Update(boxes);
    EXPECT_EQ(sweep.Pairs(), expected);
}

// A broken transform gives NaN bounds; such a box pairs with nothing and must not stop the
// others from being ordered and swept past it.
TEST(SweepAndPruneTest, BoxWithNaNPairsWithNothingAndHidesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> shift(-3.0f, 3.0f);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 60; ++i)
        boxes.push_back(RandomBox(rng, 40.0f));
    SweepAndPrune sweep;
    for (int step = 0; step < 10; ++step) {
        if (step == 1) {
            boxes[10].min.z = nan;
            boxes[20].max.z = nan;
            boxes[30].min.x = nan;
        }
        sweep.Update(boxes);
        const Pairs expected = BruteForce(boxes);
        ASSERT_EQ(sweep.Pairs(), expected) << "step " << step;
        ASSERT_FALSE(expected.empty());
        if (step > 0) {
            for (auto [a, b] : expected)
                EXPECT_TRUE(a != 10 && b != 10 && a != 30 && b != 30);
        }
        for (Aabb& box : boxes) {
            const float dz = shift(rng);
            box.min.z += dz;
            box.max.z += dz;
        }
    }
}

}  // namespace
}  // namespace engine
