// The quest record (the data of the quests file): any JSON text reads as a record or is refused;
// a record that reads loads into quests without fault, and saving them gives a record equal to
// what the quests hold.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"
#include "mobile/quests/Quest.h"

using MobileGameSystems::Quests::Quest;

namespace {

class FuzzQuest : public Quest {
    QUEST_KIND(FuzzQuest)
public:
    std::string state;
    void Enable() override {}
    void Disable() override {}

protected:
    std::string GetSaveData() const override { return state; }
    void LoadSaveData(const std::string& data) override { state = data; }
};

struct Record {
    std::vector<Quest::SavedQuestData> savedQuestData;
    int64_t lastQuestTime = 0;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "savedQuestData", savedQuestData);
        engine::Visit(v, "lastQuestTime", lastQuestTime);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture quiet;
    nlohmann::json json =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return 0;
    Record record;
    if (!engine::ReadJsonFields(json, record)) return 0;
    for (const Quest::SavedQuestData& entry : record.savedQuestData) {
        FuzzQuest quest;
        quest.SetName(entry.name);
        quest.requiredAmount = static_cast<int32_t>(entry.name.size()) - 3;
        quest.description = entry.data;  // templates from the fuzzer too
        quest.LoadSavedQuest(entry);
        (void)quest.GetDescription();
        (void)quest.GetProgressPercent();
        quest.ProgressQuest(entry.progress);
        const Quest::SavedQuestData back = quest.GetSavedQuest();
        if (back.name != entry.name || back.data != entry.data || back.claimed != entry.claimed)
            __builtin_trap();
        quest.Claim();
        quest.Reset();
        if (quest.Progress() != 0 || quest.Claimed() || quest.Completed()) __builtin_trap();
    }
    return 0;
}
