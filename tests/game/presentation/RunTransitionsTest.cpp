/*
 * Runs the interface manager's fade and the sequence after a reset frame by frame in a
 * presentation scene. One test compares the cover's alpha after each frame with the expected sums;
 * the other records the order in which the two displays open and when the fade reports that it is
 * complete.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/support/DataDir.h"
#include "tests/support/PresentationScene.h"

TEST(RunTransitions, TheCoverFadesByFrameTimeWithoutClamping) {
    struct Case {
        float dt;
        std::vector<float> alphas;
    };
    // Each frame adds 2 * dt, and the fade ends once alpha has reached 1. With dt 0.3 the values
    // are 0.6 and 1.2, and the overshoot stays.
    for (const Case& c :
         {Case{0.125f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}}, Case{0.3f, {0.6f, 1.2f, 1.2f}}}) {
        test::ScopedDataDir data;
        test::PresentationScene s;
        UserInterfaceManager& ui = *UserInterfaceManager::Instance;
        s.scene.RunFrame(c.dt);
        ui.StartRoutine(ui.FadeToBlack(s.black, true, 2));
        // StartRoutine has already run the first step, using the frame time that the RunFrame
        // above set, so the first alpha is read before another frame.
        std::vector<float> seen{s.black->color.a};
        for (size_t i = 1; i < c.alphas.size(); ++i) {
            s.scene.RunFrame(c.dt);
            seen.push_back(s.black->color.a);
        }
        for (size_t i = 0; i < c.alphas.size(); ++i)
            EXPECT_NEAR(seen[i], c.alphas[i], 1e-5f);
        ui.StartRoutine(ui.FadeToBlack(s.black, false, 2));
        EXPECT_NEAR(s.black->color.a, c.alphas.back() - 2 * c.dt, 1e-5f)
            << "the fade out starts from where the fade in ended";
        EXPECT_EQ(s.black->color.r, 0.0f);
    }
}

TEST(RunTransitions, ButtonsReopenRightFirstWhenTheScreenIsBlack) {
    test::ScopedDataDir data;
    test::PresentationScene s;
    std::vector<std::string> opened;
    s.left->OnDisplayOpen.Subscribe([&](Thornquill::UI::UIDisplay&) { opened.push_back("left"); });
    s.right->OnDisplayOpen.Subscribe(
        [&](Thornquill::UI::UIDisplay&) { opened.push_back("right"); });
    int fades = 0;
    const auto token = UserInterfaceManager::OnFadeComplete.Subscribe([&] {
        ++fades;
        EXPECT_TRUE(opened.size() == 2 && opened[0] == "right") << "buttons open in the same frame";
    });
    s.Frames(2);
    GameManager::Instance->PlayGame();
    GameManager::Instance->ResetGame();
    // The sequence follows scaled time: 300 frames at scale 0 leave it waiting, and it can finish
    // only after the scale is back at 1.
    engine::Time::SetTimeScale(0.0f);
    s.Frames(300);
    EXPECT_EQ(fades, 0) << "a frozen game does not advance the sequence";
    engine::Time::SetTimeScale(1.0f);
    s.Frames(300);
    UserInterfaceManager::OnFadeComplete.Unsubscribe(token);
    EXPECT_EQ(fades, 1);
}
