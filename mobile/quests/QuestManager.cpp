/*
 * Ties quest tracking to list membership: enabling the manager adopts the quests already listed
 * and then follows the list's add and remove events, and disabling undoes both. A claim on an
 * adopted quest triggers Save.
 */
#include "mobile/quests/QuestManager.h"

#include "mobile/quests/SaveableQuestList.h"

namespace MobileGameSystems::Quests {

void QuestManager::OnEnable() {
    if (!currentQuests) return;
    // Remembers the list that was subscribed to, so OnDisable unwinds that one even if
    // currentQuests has been reassigned since.
    subscribed_ = currentQuests;
    for (Quest* quest : *currentQuests)
        AddQuest(quest);
    currentQuests->OnAddQuest.Subscribe<&QuestManager::AddQuest>(this);
    currentQuests->OnRemoveQuest.Subscribe<&QuestManager::RemoveQuest>(this);
}

void QuestManager::OnDisable() {
    if (!subscribed_) return;
    for (Quest* quest : *subscribed_)
        RemoveQuest(quest);
    subscribed_->OnAddQuest.Unsubscribe<&QuestManager::AddQuest>(this);
    subscribed_->OnRemoveQuest.Unsubscribe<&QuestManager::RemoveQuest>(this);
    subscribed_ = nullptr;
}

void QuestManager::AddQuest(Quest* quest) {
    if (!quest) return;
    quest->Enable();
    quest->OnClaimEvent.Subscribe<&QuestManager::Save>(this);
}

void QuestManager::RemoveQuest(Quest* quest) {
    if (!quest) return;
    quest->Disable();
    quest->OnClaimEvent.Unsubscribe<&QuestManager::Save>(this);
}

void QuestManager::Save() {
    // A plain QuestList has no save file, and the cast gives null for it, so nothing is written.
    if (auto* saveable = dynamic_cast<SaveableQuestList*>(currentQuests.Get())) {
        saveable->SaveQuests();
    }
}

void QuestManager::ClaimQuests() {
    if (!currentQuests) return;
    for (Quest* quest : *currentQuests) {
        if (quest) quest->Claim();
    }
    Save();
}

}  // namespace MobileGameSystems::Quests
