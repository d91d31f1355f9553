/*
 * Packs the present quests' saved states and the last refresh time in ticks into one record for
 * the save store; absent entries leave no trace.
 */
#include "mobile/quests/SaveableQuestList.h"

#include "mobile/save/DataSaveLoad.h"

namespace MobileGameSystems::Quests {

SaveableQuestList::SavedQuestsData::SavedQuestsData(const QuestList& quests, int64_t time)
    : lastQuestTime(time) {
    for (Quest* quest : quests) {
        if (quest) savedQuestData.push_back(quest->GetSavedQuest());
    }
}

void SaveableQuestList::SaveQuests() {
    DataSaveLoad::SaveObject(saveFileName, SavedQuestsData(*this, LastQuestUpdate.Ticks()), false);
}

}  // namespace MobileGameSystems::Quests
