/*
 * Checks how a quest counts progress, completes, pays its reward once, saves and loads its state,
 * fills its description and copies itself, and in what order a quest list reports changes. Quests
 * come from MakeQuest, which hands them to engine::Resources, so the tests hold plain references
 * and free nothing. Event order is checked by collecting names as callbacks fire and comparing the
 * whole sequence.
 */
#include "mobile/quests/Quest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "TestQuest.h"
#include "mobile/purchasing/PurchaseObject.h"
#include "mobile/quests/QuestList.h"

namespace MobileGameSystems::Quests {
namespace {

using test::MakeQuest;

// Records event names in firing order. The callbacks capture this and are not unsubscribed here,
// so the object must stay where it was built and outlive later events from the quest.
struct Events {
    std::vector<std::string> seen;
    explicit Events(Quest& q) {
        q.OnChangeEvent.Subscribe([this] { seen.push_back("change"); });
        q.OnCompleteEvent.Subscribe([this] { seen.push_back("complete"); });
        q.OnClaimEvent.Subscribe([this] { seen.push_back("claim"); });
    }
};

TEST(QuestTest, ProgressCompletesOnceAndClaimPaysOnce) {
    Quest& q = MakeQuest("q", 5);
    Purchasing::CurrencyPurchaseObject coins;
    q.reward = &coins;
    q.rewardQuantity = 30;
    Events events(q);
    // Seven against a goal of 5 is capped at 5, and this single call fires change twice before
    // complete.
    q.ProgressQuest(7);
    EXPECT_EQ(q.Progress(), 5);
    EXPECT_EQ(events.seen, (std::vector<std::string>{"change", "change", "complete"}));
    // Progress on a completed quest still reports a change but must not complete it again.
    q.ProgressQuest(1);
    EXPECT_EQ(events.seen.back(), "change");
    EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "complete"), 1);
    // Starts at -1, so a claim event that never fires cannot pass for one that saw 0 coins.
    int coinsAtClaimEvent = -1;
    q.OnClaimEvent.Subscribe([&] { coinsAtClaimEvent = coins.Count(); });
    EXPECT_TRUE(q.Claim());
    EXPECT_EQ(coinsAtClaimEvent, 0);  // the reward comes after the events
    EXPECT_FALSE(q.Claim());
    EXPECT_EQ(coins.Count(), 30);
    q.Complete();
    q.ProgressQuest(100);
    EXPECT_EQ(std::count(events.seen.begin(), events.seen.end(), "complete"), 1);
    // Reset clears both the claim and the progress, so the last Claim is refused because the quest
    // is incomplete again.
    q.Reset();
    EXPECT_FALSE(q.Claimed());
    EXPECT_EQ(q.Progress(), 0);
    EXPECT_FALSE(q.Claim());
}

TEST(QuestTest, EdgeAmountsHaveDefinedResults) {
    Quest& zero = MakeQuest("zero", 0);
    EXPECT_EQ(zero.GetProgressPercent(), 1.0f);  // no division by zero
    zero.ProgressQuest(0);
    EXPECT_TRUE(zero.Completed());
    Quest& big = MakeQuest("big", INT32_MAX);
    // The two amounts add up to almost twice INT32_MAX, which a plain 32-bit sum could not hold.
    big.ProgressQuest(INT32_MAX - 1);
    big.ProgressQuest(INT32_MAX);  // saturates instead of wrapping negative
    EXPECT_EQ(big.Progress(), INT32_MAX);
    EXPECT_TRUE(big.Completed());
    Quest& half = MakeQuest("half", 4);
    half.ProgressQuest(2);
    EXPECT_FLOAT_EQ(half.GetProgressPercent(), 0.5f);
    // The first call gives 2 + INT32_MIN, which still fits; the second would pass the lower end
    // and stops there.
    half.ProgressQuest(INT32_MIN);
    half.ProgressQuest(INT32_MIN);
    EXPECT_EQ(half.Progress(), INT32_MIN);  // no lower bound, but no overflow either
}

TEST(QuestTest, SavedStateRoundTripsAndLoadsAboveTheRequiredAmount) {
    auto& q = MakeQuest("saved", 10);
    q.extra = "kind state";
    q.ProgressQuest(4);
    Quest::SavedQuestData saved = q.GetSavedQuest();
    EXPECT_EQ(saved.name, "saved");
    EXPECT_EQ(saved.progress, 4);
    EXPECT_EQ(saved.data, "kind state");
    auto& other = MakeQuest("saved", 10);
    // A loaded 25 against a goal of 10 is kept as it is, while ProgressQuest caps at the goal.
    other.LoadSavedQuest({"saved", 25, true, "restored"});
    EXPECT_EQ(other.Progress(), 25);
    EXPECT_TRUE(other.Completed());
    EXPECT_TRUE(other.Claimed());
    EXPECT_TRUE(other.Initialised());
    EXPECT_EQ(other.extra, "restored");
}

TEST(QuestTest, DescriptionFillsPublicFieldsThroughTheFieldList) {
    auto& q = MakeQuest("d", 50);
    q.rewardQuantity = 7;
    q.extra = "gold";
    struct Case {
        const char* description;
        const char* expected;
    };
    // Names are looked up through TestQuest::Fields, which adds extra and flag to the base quest's
    // fields. A true bool prints as True, and a name that gives no text keeps its brackets.
    const Case cases[] = {
        {"Collect <requiredAmount> coins", "Collect 50 coins"},
        {"no brackets", "no brackets"},
        {"<rewardQuantity> and <rewardQuantity>", "7 and 7"},
        {"<extra> <flag>", "gold True"},
        {"<unknown> stays", "<unknown> stays"},
        {"<> empty", "<> empty"},
        {"<a\nb>", "<a\nb>"},
        {"<<requiredAmount>>", "<<requiredAmount>>"},  // the match is "<requiredAmount"
        {"<reward> is a reference", "<reward> is a reference"},
    };
    // Lives outside the loop so each case writes over the text of the one before; the long start
    // exposes a write that does not shorten it.
    std::string shown = "a card's text from before, longer than any of these";
    for (const Case& c : cases) {
        q.description = c.description;
        EXPECT_EQ(q.GetDescription(), c.expected) << c.description;
        q.GetDescription(shown);  // into a card's text: nothing of the last one stays
        EXPECT_EQ(shown, c.expected) << c.description;
    }
    EXPECT_EQ(q.description, "<reward> is a reference");  // the template is not changed
}

TEST(QuestTest, CopiesAreIndependentAndOfTheSameKind) {
    auto& original = MakeQuest("template", 3);
    original.extra = "x";
    Quest& copy = original.Instantiate();
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Name(), "template");
    // Stops the test on a wrong kind, since the reference cast below would throw.
    ASSERT_NE(dynamic_cast<test::TestQuest*>(&copy), nullptr);
    EXPECT_EQ(dynamic_cast<test::TestQuest&>(copy).extra, "x");
    copy.ProgressQuest(3);
    EXPECT_EQ(original.Progress(), 0);
}

TEST(QuestListTest, EventsComeInTheirOrder) {
    auto& list = engine::Resources::CreateInstance<QuestList>("list");
    std::vector<std::string> log;
    // The count is logged with the name to show when the event fires: "add a 0" means before the
    // quest is in the list, "remove a 2" before it has left.
    list.OnAddQuest.Subscribe(
        [&](Quest* q) { log.push_back("add " + q->Name() + " " + std::to_string(list.Count())); });
    list.OnRemoveQuest.Subscribe([&](Quest* q) {
        log.push_back("remove " + q->Name() + " " + std::to_string(list.Count()));
    });
    list.OnChange.Subscribe([&] { log.push_back("change"); });
    // Clearing an empty list still reports one change, with no remove events.
    list.Clear();
    EXPECT_EQ(log, std::vector<std::string>{"change"});
    log.clear();
    list.Add(&MakeQuest("a", 1));
    list.Add(&MakeQuest("b", 1));
    list.RemoveAt(0);
    EXPECT_EQ(log, (std::vector<std::string>{"add a 0", "change", "add b 1", "change", "remove a 2",
                                             "change"}));
    EXPECT_EQ(list.Find("b"), list[0]);
    // Names are matched by case, and a miss gives null, or -1 from FindIndex.
    EXPECT_EQ(list.Find("B"), nullptr);
    EXPECT_EQ(list.FindIndex([](Quest* q) { return q->Name() == "zz"; }), -1);
}

}  // namespace
}  // namespace MobileGameSystems::Quests
