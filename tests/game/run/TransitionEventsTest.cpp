/*
 * Checks what static events deliver to their subscribers, and which of two managers stays
 * registered as the shared instance. The events belong to classes rather than to a scene, so a
 * subscription outlives the scene of its test. The callbacks capture locals by reference, which is
 * why the subscribing tests keep their tokens and unsubscribe before returning.
 */
#include <gtest/gtest.h>

#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/StarBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"

TEST(UserInterfaceManager, FirstInstanceStaysRegisteredAndBothLive) {
    engine::Scene scene;
    auto& first = scene.CreateObject("UI1").AddComponent<UserInterfaceManager>();
    auto& second = scene.CreateObject("UI2").AddComponent<UserInterfaceManager>();
    // The Ref reads false once its object is gone, so it shows after the frame whether the second
    // manager survived being a duplicate.
    engine::Ref<UserInterfaceManager> secondRef(&second);
    scene.RunFrame(0.02f);
    EXPECT_EQ(UserInterfaceManager::Instance.Get(), &first);
    EXPECT_TRUE(secondRef);
}

TEST(UserInterfaceManager, ToggleScoreRotationRaisesOnSpeedToggle) {
    engine::Scene scene;
    auto& ui = scene.CreateObject("UI").AddComponent<UserInterfaceManager>();
    ui.ToggleScoreRotation(false);  // no subscriber: nothing happens
    std::vector<bool> seen;
    const auto token =
        UserInterfaceManager::OnSpeedToggle.Subscribe([&](bool t) { seen.push_back(t); });
    // Subscribed only now, so the earlier call with false leaves no entry and the list is exactly
    // true, false.
    ui.ToggleScoreRotation(true);
    ui.ToggleScoreRotation(false);
    UserInterfaceManager::OnSpeedToggle.Unsubscribe(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(TransitionEvents, EndScreenEventsCarryTheirValues) {
    // The -1 start values differ from all the raised values, so a tick of 0 can be told from a
    // callback that never ran.
    int tick = -1, confetti = -1, skipped = -1, finished = 0;
    StarBehaviour* filled = nullptr;
    const auto t1 = ScoreTickerBehaviour::OnTick.Subscribe([&](int32_t s) { tick = s; });
    const auto t2 = ScoreTickerBehaviour::OnConfetti.Subscribe([&](int32_t s) { confetti = s; });
    const auto t3 =
        ScoreTickerBehaviour::OnTickerSkipped.Subscribe([&](int32_t s) { skipped = s; });
    const auto t4 = ScoreTickerBehaviour::OnTickerFinished.Subscribe([&] { ++finished; });
    const auto t5 = StarBehaviour::OnStarFilled.Subscribe([&](StarBehaviour& s) { filled = &s; });
    engine::Scene scene;
    auto& star = scene.CreateObject("Star").AddComponent<StarBehaviour>();
    ScoreTickerBehaviour::OnTick.Raise(0);
    ScoreTickerBehaviour::OnConfetti.Raise(13);
    ScoreTickerBehaviour::OnTickerSkipped.Raise(40);
    ScoreTickerBehaviour::OnTickerFinished.Raise();
    StarBehaviour::OnStarFilled.Raise(star);
    ScoreTickerBehaviour::OnTick.Unsubscribe(t1);
    ScoreTickerBehaviour::OnConfetti.Unsubscribe(t2);
    ScoreTickerBehaviour::OnTickerSkipped.Unsubscribe(t3);
    ScoreTickerBehaviour::OnTickerFinished.Unsubscribe(t4);
    StarBehaviour::OnStarFilled.Unsubscribe(t5);
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(confetti, 13);
    EXPECT_EQ(skipped, 40);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(filled, &star);
}
