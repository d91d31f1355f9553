/*
 * Checks the floating texts from the outside: the tests raise the static events for a collected
 * coin and a new high score, step the scene in frames of 0.02 s and look at the root objects that
 * appear. The fixture gives one manager a short-lived coin text and a longer high score text as
 * templates. Retired texts stay in the scene as inactive objects, so counting roots also shows
 * whether one was reused.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/track/CollectableCollisionBehavior.h"

namespace {
struct FloatingTexts : ::testing::Test {
    engine::Scene scene;
    engine::Template coinText{"CoinText"};
    engine::Template highText{"HighText"};
    FloatingTextManager* manager = nullptr;
    void SetUp() override {
        coinText.Root().AddComponent<FloatingTextBehaviour>().durationInSeconds = 0.5f;
        highText.Root().AddComponent<FloatingTextBehaviour>().durationInSeconds = 1.0f;
        manager = &scene.CreateObject("Texts").AddComponent<FloatingTextManager>();
        manager->coinTextTemplate = &coinText;
        manager->highScoreTextTemplate = &highText;
    }
    // Inactive objects are included, so a retired text still counts. The scene's root order is
    // kept, which lets texts[0] be matched with the first coin.
    std::vector<engine::SceneObject*> Named(const char* name) {
        std::vector<engine::SceneObject*> out;
        for (const auto& r : scene.Roots()) {
            if (r->Name() == name) out.push_back(r.get());
        }
        return out;
    }
    Collectable& Coin(engine::Vector3 at) {
        engine::SceneObject& o = scene.CreateObject("Coin");
        o.SetLocalPosition(at);
        return o.AddComponent<Collectable>();
    }
};
}  // namespace

TEST_F(FloatingTexts, TwoCoinsInOneFrameGiveTwoTextsThatShrinkAndGo) {
    CollectableCollisionBehavior::OnCollisionEvent.Raise(Coin({1, 0, 10}));
    CollectableCollisionBehavior::OnCollisionEvent.Raise(Coin({-2, 0, 12}));
    auto texts = Named("CoinText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->Position(), engine::Vector3(1, 0, 10));
    EXPECT_EQ(texts[1]->Position(), engine::Vector3(-2, 0, 12));
    engine::Ref<engine::SceneObject> first(texts[0]);
    // 13 frames of 0.02 s are 0.26 s, which leaves 1 - 0.26 / 0.5 = 0.48 of the size.
    for (int i = 0; i < 13; ++i)
        scene.RunFrame(0.02f);
    EXPECT_NEAR(first->localScale().x, 0.5f, 0.05f) << "about half way through 0.5 s";
    // Another 13 frames make 0.52 s in all, just past the text's 0.5 s.
    for (int i = 0; i < 13; ++i)
        scene.RunFrame(0.02f);
    ASSERT_TRUE(first) << "kept for the next coin";
    EXPECT_FALSE(first->activeSelf());

    // The next coin reuses a retired text, full size again at its place.
    CollectableCollisionBehavior::OnCollisionEvent.Raise(Coin({3, 0, 20}));
    EXPECT_EQ(Named("CoinText").size(), 2u);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->Position(), engine::Vector3(3, 0, 20));
    scene.RunFrame(0.02f);
    EXPECT_NEAR(first->localScale().x, 1.0f, 0.05f);
}

TEST_F(FloatingTexts, ANewHighScoreTextAppearsInFrontOfTheCamera) {
    engine::SceneObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<engine::Camera>();
    cam.SetLocalPosition({0, 5, 100});
    ScoreTickerBehaviour::OnNewHighScore.Raise(41);
    auto texts = Named("HighText");
    ASSERT_EQ(texts.size(), 1u);
    // The camera's z of 100 gives 104, four units further on; the height is 1.35 although the
    // camera is at 5.
    EXPECT_EQ(texts[0]->Position(), engine::Vector3(0, 1.35f, 104));
}

TEST_F(FloatingTexts, ASecondManagerRemovesItselfAndOnlyTheFirstReacts) {
    engine::SceneObject& second = scene.CreateObject("Texts2");
    second.AddComponent<FloatingTextManager>().coinTextTemplate = &coinText;
    scene.RunFrame(0.02f);
    CollectableCollisionBehavior::OnCollisionEvent.Raise(Coin({0, 0, 0}));
    // Two reacting managers would have made two texts for the one coin.
    EXPECT_EQ(Named("CoinText").size(), 1u);
    EXPECT_EQ(FloatingTextManager::Instance.Get(), manager);
}
