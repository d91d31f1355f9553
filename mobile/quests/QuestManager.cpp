/*
 * Hooks the quests of one list while the manager is enabled and decides when that list is written.
 * A quest's change event only sets a flag, while its claim event saves at once. SaveProgress turns
 * the flag into a save, and Save clears it, so several changes between two saves cost one write.
 */
#include "mobile/quests/QuestManager.h"

#include "engine/platform/AppFocus.h"
#include "mobile/quests/SaveableQuestList.h"

namespace MobileGameSystems::Quests {

void QuestManager::OnEnable() {
    if (!currentQuests) return;
    // OnDisable walks and leaves this list, so the hooks come off the list they were put on even
    // if currentQuests is reassigned meanwhile.
    subscribed_ = currentQuests;
    for (Quest* quest : *currentQuests)
        AddQuest(quest);
    currentQuests->OnAddQuest.Subscribe<&QuestManager::AddQuest>(this);
    currentQuests->OnRemoveQuest.Subscribe<&QuestManager::RemoveQuest>(this);
    // Raised before the app writes everything out on its way to the background.
    engine::AppFocus::OnFocusLost.Subscribe<&QuestManager::SaveProgress>(this);
}

void QuestManager::OnDisable() {
    if (!subscribed_) return;
    engine::AppFocus::OnFocusLost.Unsubscribe<&QuestManager::SaveProgress>(this);
    SaveProgress();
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
    quest->OnChangeEvent.Subscribe<&QuestManager::QuestChanged>(this);
}

void QuestManager::RemoveQuest(Quest* quest) {
    if (!quest) return;
    quest->Disable();
    quest->OnClaimEvent.Unsubscribe<&QuestManager::Save>(this);
    quest->OnChangeEvent.Unsubscribe<&QuestManager::QuestChanged>(this);
}

void QuestManager::Save() {
    changed_ = false;
    // The cast gives null for a plain QuestList or for no list, and then nothing is written.
    if (auto* saveable = dynamic_cast<SaveableQuestList*>(currentQuests.Get())) {
        saveable->SaveQuests();
    }
}

void QuestManager::SaveProgress() {
    if (changed_) Save();
}

void QuestManager::ClaimQuests() {
    if (!currentQuests) return;
    for (Quest* quest : *currentQuests) {
        if (quest) quest->Claim();
    }
    // Runs whatever changed_ says, even when the list holds no quests.
    Save();
}

}  // namespace MobileGameSystems::Quests
