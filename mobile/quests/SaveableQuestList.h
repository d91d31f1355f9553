// SaveableQuestList: the player's current quests, which also know their save file and the
// network time of the last refresh.
//
//   current.saveFileName = "quests";
//   current.SaveQuests();   // through the save-file store, outcome logged
//
// The record, as the file holds it (inside the store's wrapper):
//   {"savedQuestData": [{"name", "progress", "claimed", "data"}, …], "lastQuestTime": ticks}
#pragma once

#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "mobile/quests/QuestList.h"

namespace MobileGameSystems::Quests {

class SaveableQuestList : public QuestList {
    ENGINE_ASSET(SaveableQuestList)
public:
    struct SavedQuestsData {
        std::vector<Quest::SavedQuestData> savedQuestData;
        int64_t lastQuestTime = 0;

        SavedQuestsData() = default;
        SavedQuestsData(const QuestList& quests, int64_t lastQuestTime);
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "savedQuestData", savedQuestData);
            engine::Visit(v, "lastQuestTime", lastQuestTime);
        }
    };

    std::string saveFileName;
    engine::DateTime LastQuestUpdate;

    void SaveQuests();

    void Fields(engine::FieldVisitor& v) override {
        QuestList::Fields(v);
        engine::Visit(v, "saveFileName", saveFileName);
    }
};

}  // namespace MobileGameSystems::Quests
