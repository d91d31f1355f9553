/*
 * Edits the quest vector and tells listeners through events. A removal is announced while the
 * quest still holds its slot, and OnChange comes last, once the vector has its final contents.
 */
#include "mobile/quests/QuestList.h"

namespace MobileGameSystems::Quests {

void QuestList::Set(int key, Quest* value) {
    // A negative key turns into a huge index, so at() throws before any event goes out.
    auto& slot = quests.at(static_cast<std::size_t>(key));
    OnRemoveQuest.Raise(slot.Get());
    slot = value;
    OnAddQuest.Raise(value);
    OnChange.Raise();
}

void QuestList::Add(Quest* quest) {
    OnAddQuest.Raise(quest);
    quests.emplace_back(quest);
    OnChange.Raise();
}

void QuestList::RemoveAt(int index) {
    OnRemoveQuest.Raise(quests.at(static_cast<std::size_t>(index)).Get());
    quests.erase(quests.begin() + index);
    OnChange.Raise();
}

void QuestList::Clear() {
    for (const auto& quest : quests) {
        // Absent entries are skipped here, whereas Set and RemoveAt pass them on as nullptr, so
        // removal listeners must accept null.
        if (quest) OnRemoveQuest.Raise(quest.Get());
    }
    quests.clear();
    OnChange.Raise();
}

Quest* QuestList::Find(const std::function<bool(Quest*)>& match) const {
    for (const auto& quest : quests) {
        if (match(quest.Get())) return quest.Get();
    }
    return nullptr;
}

Quest* QuestList::Find(std::string_view name) const {
    return Find([name](Quest* q) { return q && q->Name() == name; });
}

int QuestList::FindIndex(const std::function<bool(Quest*)>& match) const {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        if (match(quests[i].Get())) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace MobileGameSystems::Quests
