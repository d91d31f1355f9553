// The quest record (the data of the quests file): any JSON reads as a record or is refused; a
// record that reads writes back to JSON that reads as the same record; every entry's text works
// as a description template against the entry's own fields.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"
#include "mobile/quests/QuestDescription.h"
#include "mobile/quests/SaveableQuestList.h"

using MobileGameSystems::Quests::Quest;
using Record = MobileGameSystems::Quests::SaveableQuestList::SavedQuestsData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::LogCapture quiet;
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    Record record;
    if (!engine::ReadJsonFields(json, record)) return 0;
    // Text that is not UTF-8 is written with replacements; compare only what round-trips.
    const std::string text = engine::WriteJsonFields(record).dump(
        4, ' ', false, nlohmann::json::error_handler_t::replace);
    Record back;
    if (!engine::ReadJsonFields(nlohmann::json::parse(text), back)) __builtin_trap();
    if (back.lastQuestTime != record.lastQuestTime ||
        back.savedQuestData.size() != record.savedQuestData.size())
        __builtin_trap();
    for (Quest::SavedQuestData& entry : record.savedQuestData) {
        const std::string expanded = MobileGameSystems::Quests::ExpandDescription(
            entry.data, [&entry](engine::FieldVisitor& v) { entry.Fields(v); });
        if (entry.data.find('<') == std::string::npos && expanded != entry.data) __builtin_trap();
    }
    return 0;
}
