// QuestList: an observable, ordered list of quests (a data asset). A designer fills one as the
// pool of available quests; code fills another with the current quests.
//
//   list.OnAddQuest.Subscribe<&Manager::AddQuest>(this);
//   list.Add(quest);            // OnAddQuest(quest) before it is in the list, then OnChange
//   for (Quest* q : list) ...   // absent entries read as nullptr
//
// Removing or clearing does not free the quests.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/quests/Quest.h"

namespace MobileGameSystems::Quests {

class QuestList : public engine::DataAsset {
    ENGINE_ASSET(QuestList)
public:
    engine::Event<Quest*> OnAddQuest;
    engine::Event<Quest*> OnRemoveQuest;
    engine::Event<> OnChange;

    int Count() const { return static_cast<int>(quests.size()); }
    Quest* operator[](int key) const { return quests.at(static_cast<std::size_t>(key)).Get(); }
    void Set(int key, Quest* value);
    void Add(Quest* quest);
    void RemoveAt(int index);
    void Clear();
    Quest* Find(const std::function<bool(Quest*)>& match) const;
    Quest* Find(std::string_view name) const;
    int FindIndex(const std::function<bool(Quest*)>& match) const;

    // Walks by index while the index is below the count read at each step.
    class Iterator {
    public:
        Iterator(const QuestList* list, int index) : list_(list), index_(index) {}
        Quest* operator*() const { return (*list_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator&) const { return index_ < list_->Count(); }

    private:
        const QuestList* list_;
        int index_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, 0}; }

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "quests", quests); }

protected:
    std::vector<engine::Ref<Quest>> quests;
};

}  // namespace MobileGameSystems::Quests
