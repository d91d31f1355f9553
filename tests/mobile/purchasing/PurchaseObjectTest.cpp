/*
 * Exercises the purchase objects, a currency count and an unlock flag, and the two components that
 * show them. Changes go out as events: Counts tallies them in the object tests, while
 * CurrencyDisplay and BoolPurchaseEnabler turn them into text or visibility. Loading save text
 * raises the change event without asking for a save, unlike spending.
 */
#include "mobile/purchasing/PurchaseObject.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "mobile/purchasing/BoolPurchaseEnabler.h"
#include "mobile/purchasing/CurrencyDisplay.h"

namespace MobileGameSystems::Purchasing {
namespace {

struct Counts {
    int change = 0, save = 0;
    std::vector<int32_t> values;
    std::vector<uint64_t> tokens;
    PurchaseObject* object;
    // The callbacks hold this, so a Counts must not move, and no event may be raised once it is
    // gone. Changes made before it is built are not tallied. A flag has no value event, hence the
    // cast.
    explicit Counts(PurchaseObject& o) : object(&o) {
        tokens.push_back(o.OnChange.Subscribe([this] { ++change; }));
        tokens.push_back(o.OnSaveObject.Subscribe([this] { ++save; }));
        if (auto* c = dynamic_cast<CurrencyPurchaseObject*>(&o)) {
            c->OnChangeValue.Subscribe([this](int32_t v) { values.push_back(v); });
        }
    }
};

TEST(CurrencyPurchaseObjectTest, ConsumeTakesWhatIsHeldAndRefusesTheRest) {
    CurrencyPurchaseObject coins;
    coins.SetCount(5);
    Counts seen(coins);
    EXPECT_FALSE(coins.Consume(6));
    EXPECT_FALSE(coins.Consume(-3));  // a negative amount would add coins
    EXPECT_EQ(seen.change + seen.save, 0);
    EXPECT_EQ(coins.Count(), 5);
    EXPECT_TRUE(coins.Consume(5));
    EXPECT_EQ(coins.Count(), 0);
    // One successful Consume raises OnChange and OnSaveObject twice each but OnChangeValue once,
    // so listeners must bear a repeat.
    EXPECT_EQ(seen.change, 2);
    EXPECT_EQ(seen.save, 2);
    EXPECT_EQ(seen.values, std::vector<int32_t>{0});
}

TEST(CurrencyPurchaseObjectTest, AddSaturatesAndMayGoNegative) {
    CurrencyPurchaseObject coins;
    coins.Add(-4);
    EXPECT_EQ(coins.Count(), -4);
    EXPECT_EQ(coins.GetSaveData(), "-4");
    coins.SetCount(INT32_MAX - 1);
    // The sum would pass the top of int32_t by 9, so the count stops at the limit instead of
    // wrapping round.
    coins.Add(10);
    EXPECT_EQ(coins.Count(), INT32_MAX);
    coins.SetCount(INT32_MIN + 1);
    coins.Add(-10);
    EXPECT_EQ(coins.Count(), INT32_MIN);
}

TEST(PurchaseObjectTest, SaveTextLoadsOrIsRefusedWithTheValueUnchanged) {
    struct Case {
        const char* text;
        bool ok;
        int32_t count;
    };
    // Space around the number and a single sign are accepted. One above INT32_MAX is refused, not
    // cut to the limit as Add would do. Refused rows keep the 99 set beforehand.
    const Case counts[] = {{"12", true, 12},          {"  -7\n", true, -7},
                           {"+3", true, 3},           {"2147483647", true, INT32_MAX},
                           {"2147483648", false, 99}, {"", false, 99},
                           {"12a", false, 99},        {"1 2", false, 99},
                           {"+-3", false, 99},        {"0x10", false, 99}};
    engine::LogCapture log;
    for (const Case& c : counts) {
        SCOPED_TRACE(c.text);
        CurrencyPurchaseObject coins;
        coins.SetCount(99);
        Counts seen(coins);
        EXPECT_EQ(coins.LoadSaveData(c.text), c.ok);
        EXPECT_EQ(coins.Count(), c.count);
        EXPECT_EQ(seen.change, c.ok ? 1 : 0);  // OnChange only, never a save request
        EXPECT_EQ(seen.save, 0);
        EXPECT_TRUE(seen.values.empty());
    }
    BoolPurchaseObject flag;
    // Since this setter cannot lock, the test locks the flag again through LoadSaveData, which
    // ignores case and outer spaces.
    flag.SetUnlocked(false);  // any value unlocks
    EXPECT_TRUE(flag.Unlocked());
    Counts seen(flag);
    EXPECT_TRUE(flag.LoadSaveData(" fAlSe "));
    EXPECT_FALSE(flag.Unlocked());
    EXPECT_EQ(seen.change, 1);
    EXPECT_EQ(seen.save, 0);
    EXPECT_FALSE(flag.LoadSaveData("yes"));
    EXPECT_FALSE(flag.Unlocked());
    EXPECT_EQ(flag.GetSaveData(), "False");
    EXPECT_TRUE(log.ContainsText("cannot load"));
}

TEST(PurchaseDisplaysTest, CurrencyDisplayFollowsChangesWhileEnabled) {
    engine::Scene scene;
    CurrencyPurchaseObject coins;
    coins.SetCount(12);
    auto& label = scene.CreateObject("Label");
    // Kept inactive until currency and prefix are set, because enabling the display writes the
    // text at once, without a frame.
    label.SetActive(false);
    auto& text = label.AddComponent<engine::Text>();
    auto& display = label.AddComponent<CurrencyDisplay>();
    display.currency = &coins;
    display.prefix = "x";
    label.SetActive(true);
    EXPECT_EQ(text.text, "x12");
    coins.Add(1);
    EXPECT_EQ(text.text, "x13");
    display.SetEnabled(false);
    coins.Add(1);
    EXPECT_EQ(text.text, "x13");
    EXPECT_FALSE(coins.OnChange.HasSubscribers());
    // Changed while the display is disabled and has unsubscribed, so no subscription stays behind
    // on the old currency.
    display.currency = nullptr;
    display.SetEnabled(true);
    EXPECT_EQ(text.text, "x13");  // no currency: the text is left as it is
}

TEST(PurchaseDisplaysTest, EnablerShowsByFlagFromItsFirstFrame) {
    engine::Scene scene;
    BoolPurchaseObject flag;
    auto& shown = scene.CreateObject("Locked Sign");
    auto& enabler = shown.AddComponent<BoolPurchaseEnabler>();
    enabler.purchase = &flag;
    enabler.toggle = true;  // visible while locked
    // This first frame hooks the enabler to the flag; later changes then show at once, without
    // another frame.
    scene.RunFrame(0.016f);
    EXPECT_TRUE(shown.activeSelf());
    flag.SetUnlocked(true);
    EXPECT_FALSE(shown.activeSelf());
    // Unlike CurrencyDisplay, the enabler must stay subscribed while inactive, or a hidden object
    // could never show itself again.
    flag.LoadSaveData("False");  // the hidden enabler still hears the flag
    EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace MobileGameSystems::Purchasing
