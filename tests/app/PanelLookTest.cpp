#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/ModalPanel.h"
#include "mobile/quests/QuestDisplay.h"
#include "tests/support/DataDir.h"

// Every panel that waits for the player (terms, settings, pause, quit, the rating prompt) is an
// opaque card over a dimmed backdrop, so the menu behind it never shows through its text.
TEST(PanelLook, EveryPanelIsAnOpaqueCardOverADimmedBackdrop) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene);
    std::vector<ModalPanel*> panels;
    scene.FindComponents(panels, true);
    ASSERT_GE(panels.size(), 5u);
    for (const ModalPanel* panel : panels) {
        const engine::SceneObject& veil = panel->sceneObject();
        SCOPED_TRACE(veil.Name());
        const auto* backdrop = veil.GetComponent<engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_GE(backdrop->color.a, 0.5f) << "the menu behind is dimmed";
        EXPECT_LT(backdrop->color.a, 1.0f) << "and still there";
        const engine::Image* card = nullptr;
        for (const auto& child : veil.Children()) {
            if ((card = child->GetComponent<engine::Image>())) break;
        }
        ASSERT_NE(card, nullptr) << "the card is the first child with an image";
        EXPECT_EQ(card->color.a, 1.0f) << card->sceneObject().Name() << " is see-through";
    }
}

// The best-score plate keeps its label and its number apart, both on the plate.
TEST(PanelLook, TheBestPlateKeepsItsLabelAndNumberApart) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene, Driver::Machine);
    scene.RunFrame(1.0f / 60);
    auto rect = [&](const char* path) {
        const engine::SceneObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::UITransform>()->WorldRect() : engine::Rect{};
    };
    const engine::Rect plate = rect("Interface/Content/Score/Best Plate");
    const engine::Rect label = rect("Interface/Content/Score/Best Plate/Label");
    const engine::Rect number = rect("Interface/Content/Score/High Score Text");
    EXPECT_LE(label.x + label.width, number.x) << "the number starts after the label";
    for (const engine::Rect& r : {label, number}) {
        EXPECT_GE(r.x, plate.x);
        EXPECT_LE(r.x + r.width, plate.x + plate.width);
    }
}

// Each quest card says what its number is: a "Reward" label and a coin beside it, clear of the
// quest's own texts and on the card.
TEST(PanelLook, AQuestsRewardIsALabelledCoinCount) {
    using MobileGameSystems::Quests::QuestDisplay;
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene, Driver::Machine);
    scene.RunFrame(1.0f / 60);
    std::vector<QuestDisplay*> cards;
    scene.FindComponents(cards);
    ASSERT_GE(cards.size(), 3u);
    auto rectOf = [](const engine::SceneObject& card, const char* name) {
        for (const auto& child : card.Children()) {
            if (child->Name() == name)
                return child->GetComponent<engine::UITransform>()->WorldRect();
        }
        ADD_FAILURE() << "no " << name;
        return engine::Rect{};
    };
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
               b.y + b.height <= a.y;
    };
    for (const QuestDisplay* display : cards) {
        const engine::SceneObject& card = display->sceneObject();
        const engine::Rect box = card.GetComponent<engine::UITransform>()->WorldRect();
        const engine::Rect reward = rectOf(card, "Reward"), label = rectOf(card, "Reward Label"),
                           coin = rectOf(card, "Coin Icon");
        ASSERT_NE(display->rewardCountText.Get(), nullptr);
        EXPECT_EQ(display->rewardCountText->sceneObject().Name(), "Reward")
            << "the labelled number is the one the card writes";
        EXPECT_LE(coin.x + coin.width, reward.x) << "the coin stands before the number";
        for (const char* own : {"Description", "Progress"}) {
            const engine::Rect r = rectOf(card, own);
            for (const engine::Rect& mine : {reward, label, coin})
                EXPECT_TRUE(apart(r, mine)) << own << " overlaps the reward";
        }
        for (const engine::Rect& mine : {reward, label, coin}) {
            EXPECT_GE(mine.x, box.x);
            EXPECT_LE(mine.x + mine.width, box.x + box.width);
        }
    }
}

// The cards that show text over the moving scene (the end screen's score, the board under it,
// the quest cards between runs) are solid: the road's lines and the confetti never cross
// their text.
TEST(PanelLook, CardsOverTheSceneAreSolid) {
    using MobileGameSystems::Quests::QuestDisplay;
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene);
    scene.RunFrame(1.0f / 60);
    std::vector<const engine::Image*> cards;
    for (const char* path :
         {"Interface/Content/End Screen/Panel", "Interface/Content/Leaderboard/Board"}) {
        const engine::SceneObject* o = scene.Find(path);
        ASSERT_NE(o, nullptr) << path;
        cards.push_back(o->GetComponent<engine::Image>());
    }
    std::vector<QuestDisplay*> quests;
    scene.FindComponents(quests, true);
    ASSERT_FALSE(quests.empty());
    for (const QuestDisplay* quest : quests)
        cards.push_back(quest->sceneObject().GetComponent<engine::Image>());
    for (const engine::Image* card : cards) {
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(1.0f, card->color.a) << card->sceneObject().Name() << " is see-through";
    }
}
