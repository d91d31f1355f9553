/*
 * Plays one confetti burst for 120 frames and follows its pieces through the child objects'
 * positions. They must rise and move inwards by frame 20, be falling by frame 60 and be gone at
 * the end, without disturbing the shared random generator.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScene.h"
#include "engine/core/Template.h"
#include "engine/platform/Random.h"
#include "game/presentation/ConfettiBurst.h"

namespace {

// The end screen's left burst, as the count places it: below the road, aimed up and inwards.
TEST(ConfettiBurst, ThrowsItsPiecesUpAndInwardsThenFallsAndGoes) {
    engine::Random::Seed(5);
    const auto before = engine::Random::State();
    engine::Scene scene;
    engine::SceneObject& burst = scene.Instantiate(*GameContent().Get<engine::Template>("Confetti"),
                                                   {-2, -1, 4}, engine::Euler({-98, -90, 90}));
    const int pieces = burst.ChildCount();
    // The checks below read the first two children and divide by the count, so the test stops here
    // if there are too few.
    ASSERT_GE(pieces, 6);
    auto highest = [&] {
        float y = -1e9f;
        for (int i = 0; i < pieces; ++i)
            y = std::max(y, burst.Child(i).Position().y);
        return y;
    };
    auto lowest = [&] {
        float y = 1e9f;
        for (int i = 0; i < pieces; ++i)
            y = std::min(y, burst.Child(i).Position().y);
        return y;
    };

    for (int i = 0; i < 20; ++i)
        scene.RunFrame(1.0f / 60.0f);
    EXPECT_GT(lowest(), -0.1f) << "every piece has cleared the road by a third of a second";
    float meanX = 0;
    for (int i = 0; i < pieces; ++i)
        meanX += burst.Child(i).Position().x / static_cast<float>(pieces);
    // The burst starts at x = -2, so a larger mean shows a drift to the right.
    EXPECT_GT(meanX, -2.0f) << "towards the middle of the screen";
    EXPECT_NE(burst.Child(0).Position(), burst.Child(1).Position()) << "spread, not a clump";

    // Tracks the top height frame by frame; ending below it proves the pieces have turned
    // downwards.
    float peak = highest();
    for (int i = 0; i < 40; ++i) {
        scene.RunFrame(1.0f / 60.0f);
        peak = std::max(peak, highest());
    }
    EXPECT_LT(highest(), peak) << "and they fall again";
    EXPECT_EQ(engine::Random::State(), before) << "no draws from the shared generator";

    // The handle turns false once the object is destroyed, whereas the plain reference could no
    // longer be used.
    engine::Ref<engine::SceneObject> alive = &burst;
    for (int i = 0; i < 60; ++i)
        scene.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(alive) << "removed after its lifetime";
}

}  // namespace
