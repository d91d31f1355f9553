/*
 * Builds small scenes in code and checks that the quest widgets follow their quest or list through
 * events rather than by looking again each frame. MakeCard wires one QuestDisplay for the first
 * two tests. The other two switch the holder object off, add the components, set their fields and
 * only then switch it on, so that enabling finds the fields filled. The tests then read the label
 * text, active flags and subscriber counts that result.
 */
#include "mobile/quests/QuestDisplay.h"

#include <gtest/gtest.h>

#include "TestQuest.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Resources.h"

namespace MobileGameSystems::Quests {
namespace {

// Holds plain pointers to objects made in the scene, so a Card is of use only while that Scene
// lives.
struct Card {
    engine::Text* description;
    engine::Text* progress;
    engine::SceneObject* completed;
    engine::SceneObject* claimed;
    QuestDisplay* display;
};

// The display is added while its root is active and its fields are filled afterwards, so the quest
// has to come later, through SetQuest.
Card MakeCard(engine::Scene& scene, engine::SceneObject* parent = nullptr) {
    auto& root = scene.CreateObject("Card", parent);
    auto& display = root.AddComponent<QuestDisplay>();
    auto& d = scene.CreateObject("D", &root).AddComponent<engine::Text>();
    auto& p = scene.CreateObject("P", &root).AddComponent<engine::Text>();
    auto& done = scene.CreateObject("Done", &root);
    auto& claimed = scene.CreateObject("Claimed", &root);
    display.descriptionText = &d;
    display.concatenatedProgressText = &p;
    display.completedObject = &done;
    display.claimedObject = &claimed;
    return {&d, &p, &done, &claimed, &display};
}

TEST(QuestDisplayTest, ShowsItsQuestAndListensOnlyToIt) {
    engine::Scene scene;
    Card card = MakeCard(scene);
    auto& first = test::MakeQuest("first", 10);
    auto& second = test::MakeQuest("second", 4);
    first.description = "Do <requiredAmount>";
    card.display->SetQuest(&first);
    EXPECT_EQ(card.description->text, "Do 10");
    first.ProgressQuest(10);
    EXPECT_EQ(card.progress->text, "10/10");
    EXPECT_TRUE(card.completed->activeSelf());
    EXPECT_FALSE(card.claimed->activeSelf());

    card.display->SetQuest(&second);
    EXPECT_FALSE(first.OnChangeEvent.HasSubscribers());  // the old quest is left
    EXPECT_EQ(second.OnChangeEvent.SubscriberCount(), 1);
    // Switching the object off and on and, below, disabling the component are two separate ways to
    // stop listening, so each is checked.
    card.display->sceneObject().SetActive(false);
    card.display->sceneObject().SetActive(true);
    EXPECT_EQ(second.OnChangeEvent.SubscriberCount(), 1);  // re-enabling never doubles it
    card.display->SetEnabled(false);
    EXPECT_FALSE(second.OnChangeEvent.HasSubscribers());
    // Enabled again so that a live subscription exists when the object is destroyed. Otherwise the
    // last check would pass on the strength of the disabling above.
    card.display->SetEnabled(true);
    scene.Destroy(card.display->sceneObject());
    scene.RunFrame(0.016f);
    EXPECT_FALSE(second.OnChangeEvent.HasSubscribers());
}

TEST(QuestDisplayTest, ClaimButtonPaysOnlyACompletedQuest) {
    engine::Scene scene;
    Card card = MakeCard(scene);
    Purchasing::CurrencyPurchaseObject coins;
    auto& quest = test::MakeQuest("q", 2);
    quest.reward = &coins;
    quest.rewardQuantity = 5;
    card.display->SetQuest(&quest);
    // At 0 of 2 the claim must neither pay nor show the marker. The same call pays the 5 coins
    // once progress has reached 2.
    card.display->ClaimQuest();
    EXPECT_EQ(coins.Count(), 0);
    EXPECT_FALSE(card.claimed->activeSelf());
    quest.ProgressQuest(2);
    card.display->ClaimQuest();
    EXPECT_EQ(coins.Count(), 5);
    EXPECT_TRUE(card.claimed->activeSelf());
}

TEST(QuestDisplayTest, RewardDisplayWaitsForAChangeOrSetQuest) {
    engine::Scene scene;
    auto& o = scene.CreateObject("Reward");
    o.SetActive(false);
    auto& label = o.AddComponent<engine::Text>();
    auto& reward = o.AddComponent<QuestRewardDisplay>();
    auto& quest = test::MakeQuest("r", 1);
    quest.rewardQuantity = 12;
    reward.quest = &quest;
    reward.rewardCountDisplay = &label;
    o.SetActive(true);
    EXPECT_EQ(label.text, "");
    // Progress of 0 moves no amount but still raises the change event, and that is what fills the
    // label.
    quest.ProgressQuest(0);
    EXPECT_EQ(label.text, "12");
}

TEST(QuestListDisplayTest, OneCardPerShownQuestRebuiltWhenTheListChanges) {
    engine::Scene scene;
    auto& cardTemplate = engine::Resources::CreateInstance<engine::Template>("Card");
    auto& text = cardTemplate.AddObject("Text", &cardTemplate.Root()).AddComponent<engine::Text>();
    // The template's display points at the template's own Text. Each card made from it must point
    // at its own, since shown() reads the text inside the cards.
    cardTemplate.Root().AddComponent<QuestDisplay>().descriptionText = &text;
    auto& list = engine::Resources::CreateInstance<QuestList>("shown");
    for (const char* name : {"a", "b", "c"}) {
        auto& q = test::MakeQuest(name, 1);
        q.description = name;
        list.Add(&q);
    }
    // Quest b is claimed before the display exists, so the first build already has to leave it
    // out.
    list[1]->Complete();
    list[1]->Claim();
    auto& holder = scene.CreateObject("List");
    holder.SetActive(false);
    auto& display = holder.AddComponent<QuestListDisplay>();
    display.questList = &list;
    display.questDisplayTemplate = &cardTemplate;
    display.displayClaimedQuests = false;
    holder.SetActive(true);
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto& card : display.instancedDisplays) {
            out.push_back(card->GetComponentInChildren<engine::Text>(true)->text);
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"a", "c"}));
    list[0]->Complete();
    list[0]->Claim();  // a claim changes the quest, not the list
    EXPECT_EQ(display.instancedDisplays.size(), 2u);
    auto& d = test::MakeQuest("d", 1);
    d.description = "d";
    list.Add(&d);
    EXPECT_EQ(shown(), (std::vector<std::string>{"c", "d"}));
    // Index 3 is d's place in the list, which still holds a, b, c and d. It is not an index among
    // the two cards shown.
    list.RemoveAt(3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"c"}));
}

}  // namespace
}  // namespace MobileGameSystems::Quests
