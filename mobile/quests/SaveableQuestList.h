// SaveableQuestList: the player's current quests, which also know their save file and the
// network time of the last refresh.
//
//   current.saveFileName = "quests";
//   current.SaveQuests();   // through the save-file store, outcome logged
//
// The record, as the file holds it (inside the store's wrapper):
//   {"savedQuestData": [{"name", "progress", "claimed", "data"}, …], "lastQuestTime": ticks}
#pragma once

#include <nlohmann/json_fwd.hpp>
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
        // The quests' state into this record, reusing its entries' storage.
        void Assign(const QuestList& quests, int64_t lastQuestTime);
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "savedQuestData", savedQuestData);
            engine::Visit(v, "lastQuestTime", lastQuestTime);
        }
        // A damaged record read entry by entry and field by field: a bad value takes its
        // default, an entry without a readable name is dropped, so one bad quest costs no other
        // quest's progress. False when no part of it is a record; `dropped` names what was lost.
        bool ReadLeniently(const nlohmann::json& data, std::string& dropped);
    };

    std::string saveFileName;
    engine::DateTime LastQuestUpdate;

    void SaveQuests();

    void Fields(engine::FieldVisitor& v) override {
        QuestList::Fields(v);
        engine::Visit(v, "saveFileName", saveFileName);
    }

private:
    SavedQuestsData saved_;  // the last save's record, kept for its storage
};

}  // namespace MobileGameSystems::Quests
