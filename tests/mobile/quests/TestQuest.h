// Test support: a quest kind advanced by hand, with extra saved state and a field for
// description templates.
#pragma once

#include <string>

#include "engine/platform/Resources.h"
#include "mobile/quests/Quest.h"

namespace test {

class TestQuest : public MobileGameSystems::Quests::Quest {
    QUEST_KIND(TestQuest)
public:
    int enabled = 0;
    std::string extra;
    bool flag = true;

    void Enable() override { ++enabled; }
    void Disable() override { --enabled; }
    using Quest::Initialise;

    void Fields(engine::FieldVisitor& v) override {
        Quest::Fields(v);
        engine::Visit(v, "extra", extra);
        engine::Visit(v, "flag", flag);
    }

protected:
    std::string GetSaveData() const override { return extra; }
    void LoadSaveData(const std::string& data) override { extra = data; }
};

inline TestQuest& MakeQuest(const std::string& name, int32_t required) {
    auto quest = std::make_unique<TestQuest>();
    quest->SetName(name);
    quest->requiredAmount = required;
    return engine::Resources::Adopt(std::move(quest));
}

}  // namespace test
