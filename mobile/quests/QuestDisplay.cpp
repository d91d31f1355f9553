/*
 * Keeps quest cards in step with their quests. QuestListDisplay holds one card per quest to be
 * shown and hands each its quest through SetQuest; a card then follows that quest while enabled
 * and rewrites its widgets in UpdateDisplay. Claiming goes the other way, from ClaimQuest into the
 * quest, whose change event brings the card up to date.
 */
#include "mobile/quests/QuestDisplay.h"

#include "engine/core/Scene.h"

namespace MobileGameSystems::Quests {

namespace {
// The registration happens in this initialiser, as the namespace's variables are set up, not in a
// call from the display.
const bool kBindable = engine::RegisterOperation<&QuestDisplay::ClaimQuest>("ClaimQuest");
}

void QuestDisplay::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "quest", quest);
    engine::Visit(v, "descriptionText", descriptionText);
    engine::Visit(v, "progressText", progressText);
    engine::Visit(v, "progressTotalText", progressTotalText);
    engine::Visit(v, "concatenatedProgressText", concatenatedProgressText);
    engine::Visit(v, "icon", icon);
    engine::Visit(v, "progressSlider", progressSlider);
    engine::Visit(v, "rewardCountText", rewardCountText);
    engine::Visit(v, "completedObject", completedObject);
    engine::Visit(v, "claimedObject", claimedObject);
    engine::Visit(v, "activateClaimedObjectOnClaim", activateClaimedObjectOnClaim);
    engine::Visit(v, "onClaimEvent", onClaimEvent);
}

void QuestDisplay::OnEnable() {
    (void)kBindable;
    subscription_.Follow<&QuestDisplay::UpdateDisplay>(quest.Get(), this);
    // GetProgressPercent returns a fraction, 12 of 50 being 0.24, so the slider has to run from 0
    // to 1.
    if (progressSlider) {
        progressSlider->SetMinValue(0.0f);
        progressSlider->SetMaxValue(1.0f);
    }
    UpdateDisplay();
}

void QuestDisplay::OnDisable() {
    subscription_.Leave<&QuestDisplay::UpdateDisplay>(this);
}

void QuestDisplay::OnDestroy() {
    subscription_.Leave<&QuestDisplay::UpdateDisplay>(this);
}

void QuestDisplay::SetQuest(Quest* newQuest) {
    quest = newQuest;
    // An inactive or disabled display only stores the quest and fills its widgets; OnEnable
    // subscribes later.
    if (sceneObject().activeInHierarchy() && enabled()) {
        subscription_.Follow<&QuestDisplay::UpdateDisplay>(newQuest, this);
    }
    UpdateDisplay();
}

void QuestDisplay::UpdateDisplay() {
    if (!quest) return;
    Quest& q = *quest;
    if (descriptionText) q.GetDescription(descriptionText->text);
    if (progressText) progressText->text = q.GetProgress();
    if (progressTotalText) progressTotalText->text = q.GetProgressTotal();
    if (concatenatedProgressText) {
        concatenatedProgressText->text = q.GetProgress() + "/" + q.GetProgressTotal();
    }
    if (icon) icon->sprite = q.icon;
    if (progressSlider) progressSlider->SetValueWithoutNotify(q.GetProgressPercent());
    if (rewardCountText) rewardCountText->text = std::to_string(q.rewardQuantity);
    // Claiming leaves a quest completed, so both objects can be active together.
    if (completedObject) completedObject->SetActive(q.Completed());
    if (claimedObject) claimedObject->SetActive(q.Claimed());
}

void QuestDisplay::ClaimQuest() {
    // Claim refuses an unfinished or already claimed quest, so a second press neither pays nor
    // invokes onClaimEvent. When it succeeds, the reward has been paid before the event runs.
    if (!quest || !quest->Claim()) return;
    if (activateClaimedObjectOnClaim && claimedObject) claimedObject->SetActive(true);
    onClaimEvent.Invoke();
}

void QuestRewardDisplay::OnEnable() {
    subscription_.Follow<&QuestRewardDisplay::UpdateDisplay>(quest.Get(), this);
}

void QuestRewardDisplay::OnDisable() {
    subscription_.Leave<&QuestRewardDisplay::UpdateDisplay>(this);
}

void QuestRewardDisplay::OnDestroy() {
    subscription_.Leave<&QuestRewardDisplay::UpdateDisplay>(this);
}

void QuestRewardDisplay::SetQuest(Quest* newQuest) {
    quest = newQuest;
    if (sceneObject().activeInHierarchy() && enabled()) {
        subscription_.Follow<&QuestRewardDisplay::UpdateDisplay>(newQuest, this);
    }
    UpdateDisplay();
}

void QuestRewardDisplay::UpdateDisplay() {
    if (rewardCountDisplay && quest)
        rewardCountDisplay->text = std::to_string(quest->rewardQuantity);
}

void QuestListDisplay::OnEnable() {
    CreateDisplays();
    if (questList) {
        // Remembers which list was subscribed to, so OnDisable leaves that one even if questList
        // has been changed since.
        subscribed_ = questList;
        questList->OnChange.Subscribe<&QuestListDisplay::QuestList_OnChange>(this);
    }
}

void QuestListDisplay::OnDisable() {
    if (subscribed_) subscribed_->OnChange.Unsubscribe<&QuestListDisplay::QuestList_OnChange>(this);
    subscribed_ = nullptr;
}

void QuestListDisplay::CreateDisplays() {
    if (!questList || !questDisplayTemplate || !scene()) return;
    int count = 0;
    for (Quest* q : *questList)
        count += q && (displayClaimedQuests || !q->Claimed());
    // Existing cards are kept and only the difference is created or destroyed: with four cards and
    // three quests, one of them claimed and hidden, count is 2 and the last two cards go.
    while (static_cast<int>(instancedDisplays.size()) < count) {
        instancedDisplays.emplace_back(
            &scene()->Instantiate(*questDisplayTemplate, &sceneObject()));
    }
    while (static_cast<int>(instancedDisplays.size()) > count) {
        if (instancedDisplays.back()) scene()->Destroy(*instancedDisplays.back());
        instancedDisplays.pop_back();
    }
    std::size_t index = 0;
    for (Quest* q : *questList) {
        // This filter has to match the one used for count, or cards and quests would no longer
        // pair up.
        if (!q || (!displayClaimedQuests && q->Claimed())) continue;
        if (index >= instancedDisplays.size()) break;
        if (auto& card = instancedDisplays[index++]) {
            displays_.clear();
            card->GetComponentsInChildren(displays_, true);
            for (IQuestDataDisplay* display : displays_)
                display->SetQuest(q);
        }
    }
}

}  // namespace MobileGameSystems::Quests
