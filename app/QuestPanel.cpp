/*
 * Builds the panel with the coin count and the quest cards, hides it during a run and keeps the
 * cards stacked. AddQuestPanel creates the objects under the panel it is given and hands the quest
 * list a card template. BetweenRunsOnly switches the whole panel off and on with the game's play
 * and end events, while StackChildren sets the cards' positions anew on each late frame.
 */
#include "app/QuestPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITransform.h"
#include "game/run/GameManager.h"
#include "mobile/purchasing/CurrencyDisplay.h"
#include "mobile/quests/QuestDisplay.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace Quests = MobileGameSystems::Quests;

// The distance from one card's top to the next. The card itself is 8 less, 84 high, which leaves
// the gap.
constexpr float kCardHeight = 92.0f;

// Anchor and pivot are one point, so `position` is the offset from that point of the parent to the
// same point of the element: {1, 0.5} with {-12, 0} puts the right edge 12 inside the parent's.
engine::UITransform& Place(SceneObject& o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& t = o.AddComponent<engine::UITransform>();
    t.anchorMin = anchor;
    t.anchorMax = anchor;
    t.pivot = anchor;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    return t;
}

engine::Text& Label(SceneObject& o, const char* text, int32_t size, engine::Text::Alignment a) {
    auto& label = o.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = a;
    label.raycastTarget = false;
    return label;
}

engine::Template& CardTemplate() {
    auto& card = engine::Resources::CreateInstance<engine::Template>("Quest Card");
    SceneObject& root = card.Root();
    Place(root, {0.5f, 1}, {0, 0}, {480, kCardHeight - 8});
    auto& background = root.AddComponent<engine::Image>();
    background.sprite = "Rounded";
    background.color = {0.07f, 0.09f, 0.15f, 0.85f};
    background.raycastTarget = false;
    auto& display = root.AddComponent<Quests::QuestDisplay>();

    SceneObject& description = card.AddObject("Description", &root);
    Place(description, {0, 1}, {16, -10}, {300, 36});
    display.descriptionText = &Label(description, "", 24, engine::Text::Alignment::Left);
    SceneObject& progress = card.AddObject("Progress", &root);
    Place(progress, {0, 0}, {16, 10}, {200, 30});
    display.concatenatedProgressText = &Label(progress, "", 22, engine::Text::Alignment::Left);
    SceneObject& reward = card.AddObject("Reward", &root);
    Place(reward, {0.5f, 0}, {20, 10}, {100, 30});
    display.rewardCountText = &Label(reward, "", 22, engine::Text::Alignment::Center);

    SceneObject& claim = card.AddObject("Claim", &root);
    Place(claim, {1, 0.5f}, {-12, 0}, {130, 56});
    auto& claimImage = claim.AddComponent<engine::Image>();
    claimImage.sprite = "Rounded";
    claimImage.color = {1.0f, 0.82f, 0.2f, 1.0f};
    auto& button = claim.AddComponent<engine::Button>();
    // The call is bound by a string, so the compiler does not notice when the name no longer
    // matches.
    button.onClick.AddCall(&display, "ClaimQuest", engine::BoundCall::Argument::None);
    SceneObject& claimText = card.AddObject("Text", &claim);
    Place(claimText, {0.5f, 0.5f}, {0, 0}, {130, 56});
    Label(claimText, "Claim", 24, engine::Text::Alignment::Center).color = {0.1f, 0.1f, 0.1f, 1};
    display.completedObject = &claim;  // the button shows once the quest is complete

    // Has the claim button's place and size, so the two would overlap if both were active.
    SceneObject& claimed = card.AddObject("Claimed", &root);
    Place(claimed, {1, 0.5f}, {-12, 0}, {130, 56});
    Label(claimed, "Claimed", 24, engine::Text::Alignment::Center);
    display.claimedObject = &claimed;
    return card;
}

}  // namespace

void BetweenRunsOnly::OnCreate() {
    // Hide switches off this component's own object, so the subscriptions must outlast that: if
    // they ended on disabling, Show would not be called after the run.
    subscriptions.Add<&BetweenRunsOnly::Hide>(GameManager::OnGamePlay, this);
    subscriptions.Add<&BetweenRunsOnly::Show>(GameManager::OnGameEnd, this);
}

void StackChildren::OnLateFrame() {
    float y = 0.0f;
    for (const auto& child : sceneObject().Children()) {
        // A child without a UITransform is not moved but still uses up a step. With a step of 92
        // the children land at 0, -92 and -184.
        if (auto* t = child->GetComponent<engine::UITransform>()) t->anchoredPosition = {0, y};
        y -= step;
    }
}

void AddQuestPanel(engine::Scene& scene, SceneObject& panel, Progression& progression) {
    panel.AddComponent<BetweenRunsOnly>();

    SceneObject& wallet = scene.CreateObject("Wallet", &panel);
    Place(wallet, {0.5f, 1}, {0, 0}, {480, 44});
    Label(wallet, "", 30, engine::Text::Alignment::Center).color = {1.0f, 0.82f, 0.2f, 1.0f};
    auto& coins = wallet.AddComponent<MobileGameSystems::Purchasing::CurrencyDisplay>();
    coins.currency = progression.coins;
    coins.prefix = "Coins: ";

    SceneObject& cards = scene.CreateObject("Cards", &panel);
    // Starts 50 below the panel's top, which clears the 44 high wallet by 6.
    Place(cards, {0.5f, 1}, {0, -50}, {480, 3 * kCardHeight});
    auto& list = cards.AddComponent<Quests::QuestListDisplay>();
    list.questList = progression.currentQuests.Get();
    list.questDisplayTemplate = &CardTemplate();
    cards.AddComponent<StackChildren>().step = kCardHeight;
}
