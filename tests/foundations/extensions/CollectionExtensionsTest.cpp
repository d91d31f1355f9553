/*
 * Pins down how Shuffle uses the shared random generator as well as what it does to a list.
 * Seeding with the same number twice replays the same draws, so a test can work out the expected
 * order or the next value first and then run Shuffle against it. The fixture saves the generator's
 * state before each test and restores it afterwards, because seeding changes state shared with
 * other code.
 */
#include "foundations/extensions/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using engine::Random;
using Thornquill::Extensions::CollectionExtensions;

// Leaves the shared generator as the test found it.
class CollectionExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::State(); }
    void TearDown() override { Random::SetState(saved_); }

private:
    engine::RandomGenerator::StateData saved_{};
};

TEST_F(CollectionExtensionsTest, ShuffleSwapsEachIndexWithADrawFromZeroToItself) {
    for (int n : {2, 3, 7, 20}) {
        // The swaps the shuffle must make, from the same seeded draws.
        std::vector<int> expected(static_cast<size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        Random::Seed(1234);
        // The walk runs from the last index down to 1. Adding 1 to the exclusive upper bound lets
        // an element be swapped with itself; without it no element could stay in place. For n = 3
        // the draws are from 0..2 and then from 0..1.
        for (int i = n - 1; i >= 1; --i) {
            std::swap(expected[static_cast<size_t>(Random::Range(0, i + 1))],
                      expected[static_cast<size_t>(i)]);
        }
        // The value after the last swap shows how many draws were used: it matches below only if
        // Shuffle has consumed as many.
        const float nextDraw = Random::Value();

        std::vector<int> list(static_cast<size_t>(n));
        std::iota(list.begin(), list.end(), 0);
        Random::Seed(1234);
        CollectionExtensions::Shuffle(list);
        EXPECT_EQ(list, expected) << n;
        EXPECT_EQ(Random::Value(), nextDraw) << "draws made for " << n;
    }
}

TEST_F(CollectionExtensionsTest, ShortListsAreUntouchedAndDrawNothing) {
    Random::Seed(99);
    const float firstDraw = Random::Value();

    Random::Seed(99);
    std::vector<std::string> empty;
    std::vector<std::string> one{"only"};
    CollectionExtensions::Shuffle(empty);
    CollectionExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_EQ(Random::Value(), firstDraw);
}

TEST_F(CollectionExtensionsTest, ShuffleIsAPermutationAndReachesEveryOrder) {
    // Over many shuffles of three elements, each of the six orders turns up about equally.
    Random::Seed(7);
    std::vector<std::array<int, 3>> seen;
    std::array<int, 6> counts{};
    const int rounds = 6000;
    for (int round = 0; round < rounds; ++round) {
        std::array<int, 3> a{0, 1, 2};
        CollectionExtensions::Shuffle(a);
        std::array<int, 3> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        // This must hold before the ranking below, whose loop ends only if a is some ordering of
        // 0, 1 and 2.
        ASSERT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
        std::array<int, 3> order{0, 1, 2};
        int rank = 0;
        // The rank is the number of steps from sorted order in lexicographic sequence: {0, 1, 2}
        // is 0, {0, 2, 1} is 1 and {2, 1, 0} is 5.
        while (order != a) {
            std::next_permutation(order.begin(), order.end());
            ++rank;
        }
        ++counts[static_cast<size_t>(rank)];
    }
    // Each order is expected 1000 times, give or take 200.
    for (int c : counts)
        EXPECT_NEAR(c, rounds / 6, rounds / 6 / 5);
}

TEST_F(CollectionExtensionsTest, ShuffleWorksOnAnyIndexableList) {
    Random::Seed(3);
    std::deque<int> deque{1, 2, 3, 4, 5};
    CollectionExtensions::Shuffle(deque);
    EXPECT_TRUE(std::is_permutation(deque.begin(), deque.end(), std::array{1, 2, 3, 4, 5}.begin()));

    // Indexing a vector of bool yields a proxy object rather than a bool reference, so the swap
    // must work through proxies too.
    std::vector<bool> flags{true, false, false, false, false, false};
    CollectionExtensions::Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);

    // A built-in array has no size member, so the length has to be obtained another way.
    int raw[] = {4, 5, 6};
    CollectionExtensions::Shuffle(raw);
    EXPECT_TRUE(std::is_permutation(std::begin(raw), std::end(raw), std::array{4, 5, 6}.begin()));
}

}  // namespace
