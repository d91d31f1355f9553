/*
 * Copies the state of a quest list into a plain record for the save-file store, and salvages what
 * it can from a damaged one. Saving goes through Assign, which refills a record kept in the list.
 * ReadLeniently works the other way, reading one key at a time and collecting what was lost into
 * one message.
 */
#include "mobile/quests/SaveableQuestList.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"
#include "mobile/save/DataSaveLoad.h"

namespace MobileGameSystems::Quests {

SaveableQuestList::SavedQuestsData::SavedQuestsData(const QuestList& quests, int64_t time) {
    Assign(quests, time);
}

void SaveableQuestList::SavedQuestsData::Assign(const QuestList& quests, int64_t time) {
    lastQuestTime = time;
    // Counts filled entries, not list positions: for {A, null, B} over a record of three, A goes
    // to 0, B to 1, and the resize drops the stale third.
    std::size_t n = 0;
    for (Quest* quest : quests) {
        if (!quest) continue;
        if (n == savedQuestData.size()) savedQuestData.emplace_back();
        quest->SaveInto(savedQuestData[n++]);
    }
    savedQuestData.resize(n);
}

namespace {

// Each key of `object` on its own, so a bad value leaves the others read; the keys that failed.
template <class T>
std::string ReadEachField(const nlohmann::json& object, T& target) {
    std::string failed;
    for (const auto& [key, value] : object.items()) {
        // Wraps the pair as a one-key object, so each read can fail alone.
        if (engine::ReadJsonFields(nlohmann::json{{key, value}}, target)) continue;
        failed += (failed.empty() ? "" : ", ") + key;
    }
    return failed;
}

}  // namespace

bool SaveableQuestList::SavedQuestsData::ReadLeniently(const nlohmann::json& data,
                                                       std::string& dropped) {
    *this = SavedQuestsData();
    dropped.clear();
    engine::LogCapture quiet;  // the caller reports what was dropped, once
    std::vector<std::string> lost;
    if (auto time = data.find("lastQuestTime"); time != data.end()) {
        if (!ReadEachField(nlohmann::json{{"lastQuestTime", *time}}, *this).empty())
            lost.push_back("lastQuestTime");
    }
    auto entries = data.find("savedQuestData");
    if (entries != data.end() && !entries->is_array()) {
        dropped = "\"savedQuestData\" is not a list";
        return false;
    }
    if (entries != data.end()) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            Quest::SavedQuestData quest;
            const std::string bad = entry.is_object() ? ReadEachField(entry, quest) : "all";
            // Also catches entries that are not objects, since their name stays empty. If entry 0
            // is a number and quest A's progress fails to read, the message is "bad values: quest
            // 0, A (progress)".
            if (quest.name.empty()) {
                lost.push_back("quest " + std::to_string(i));
                continue;
            }
            if (!bad.empty()) lost.push_back(quest.name + " (" + bad + ")");
            savedQuestData.push_back(std::move(quest));
        }
    }
    for (const std::string& each : lost)
        dropped += (dropped.empty() ? "bad values: " : ", ") + each;
    return true;
}

void SaveableQuestList::SaveQuests() {
    // The record is kept between saves, so a save of as many quests as the last builds none.
    saved_.Assign(*this, LastQuestUpdate.Ticks());
    // The record becomes text before this returns, so the next save may overwrite saved_ while the
    // write is pending.
    DataSaveLoad::SaveObject(saveFileName, saved_, false);
}

}  // namespace MobileGameSystems::Quests
