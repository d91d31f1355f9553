#include "engine/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace engine {
namespace {

using Pair = ContactTracker::Pair;
using Pairs = std::vector<Pair>;

// One contact followed through begin, persist, end and begin again, beside a second one.
TEST(ContactTrackerTest, BeginPersistEndAndBeginAgain) {
    struct Step {
        Pairs overlapping;
        Pairs began;
    };
    const uint64_t car = 1;
    const uint64_t coin = 7;
    const uint64_t wall = 0x1'0000'0003;  // ids beyond 32 bits
    const Step steps[] = {
        {{}, {}},
        {{{coin, car}}, {{car, coin}}},               // begins, reported lower id first
        {{{car, coin}}, {}},                          // persists, either orientation
        {{{car, coin}, {wall, car}}, {{car, wall}}},  // a second contact begins
        {{{car, wall}}, {}},                          // the coin contact ends
        {{{car, wall}, {car, coin}, {coin, car}}, {{car, coin}}},  // and begins again, once
        {{}, {}},
        {{{wall, car}}, {{car, wall}}},
    };
    ContactTracker tracker;
    int n = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(tracker.Update(step.overlapping), step.began) << "step " << n;
        EXPECT_EQ(tracker.Began(), step.began) << "step " << n;
        for (const Pair& p : step.overlapping) {
            EXPECT_TRUE(tracker.IsTouching(p.second, p.first)) << "step " << n;
        }
        ++n;
    }
    EXPECT_FALSE(tracker.IsTouching(car, coin));
}

TEST(ContactTrackerTest, RemovedIdBeginsAnew) {
    ContactTracker tracker;
    const Pairs all = {{1, 2}, {1, 3}, {2, 3}, {3, 4}};
    EXPECT_EQ(tracker.Update(all), all);
    EXPECT_TRUE(tracker.Update(all).empty());

    tracker.Remove(3);  // destroyed; a new object reusing nothing keeps its pairs with others
    EXPECT_EQ(tracker.Touching(), (Pairs{{1, 2}}));
    EXPECT_FALSE(tracker.IsTouching(3, 4));
    EXPECT_EQ(tracker.Update(all), (Pairs{{1, 3}, {2, 3}, {3, 4}}));

    tracker.Clear();
    EXPECT_EQ(tracker.Update(all), all);
}

// Against a plain set model over many random steps, with ids removed now and then; every other
// step the pairs come sorted, as the physics world gives them (then the tracker does not sort),
// and every pair is looked up, among few touching pairs and among many.
TEST(ContactTrackerTest, MatchesASetModel) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<uint64_t> id(0, 24);
    std::uniform_int_distribution<int> count(0, 40);
    ContactTracker tracker;
    std::set<Pair> previous;
    for (int step = 0; step < 500; ++step) {
        Pairs overlapping;
        std::set<Pair> now;
        for (int i = count(rng); i > 0; --i) {
            const uint64_t a = id(rng);
            const uint64_t b = id(rng);
            overlapping.emplace_back(a, b);
            now.insert({std::min(a, b), std::max(a, b)});
        }
        Pairs expected;
        for (const Pair& p : now) {
            if (!previous.contains(p)) expected.push_back(p);
        }
        if (step % 2 == 1) overlapping.assign(now.begin(), now.end());
        ASSERT_EQ(tracker.Update(overlapping), expected) << "step " << step;
        ASSERT_EQ(tracker.Touching(), Pairs(now.begin(), now.end())) << "step " << step;
        for (uint64_t a = 0; a <= 24; ++a) {
            for (uint64_t b = 0; b <= 24; ++b) {
                ASSERT_EQ(tracker.IsTouching(a, b), now.contains({std::min(a, b), std::max(a, b)}))
                    << "step " << step << ": " << a << ", " << b;
            }
        }
        if (step % 7 == 0) {
            const uint64_t gone = id(rng);
            tracker.Remove(gone);
            std::erase_if(now,
                          [gone](const Pair& p) { return p.first == gone || p.second == gone; });
        }
        previous = now;
    }
}

}  // namespace
}  // namespace engine
