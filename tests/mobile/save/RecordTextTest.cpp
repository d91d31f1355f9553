// A record written straight into text must be, byte for byte, what the JSON tree's indented dump
// wrote before: stored save files are read back by earlier builds and compared by tools.
#include "mobile/save/RecordText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"
#include "game/progression/PurchaseSaver.h"
#include "mobile/quests/SaveableQuestList.h"
#include "mobile/save/OrderedJson.h"

namespace MobileGameSystems {
namespace {

// The nested record of the tests, with a string, a bool and a list of numbers. The order of the
// Visit calls is the order of the keys in the text.
struct Inner {
    std::string name;
    bool on = false;
    std::vector<int64_t> marks;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "name", name);
        engine::Visit(v, "on", on);
        engine::Visit(v, "marks", marks);
    }
};

// Combines the shapes a record can nest: both integer widths, a record, a list of records and a
// list of lists.
struct Outer {
    std::string text;
    int32_t small = 0;
    int64_t large = 0;
    Inner one;
    std::vector<Inner> many;
    std::vector<std::vector<int32_t>> grid;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "text", text);
        engine::Visit(v, "small", small);
        engine::Visit(v, "large", large);
        engine::Visit(v, "one", one);
        engine::Visit(v, "many", many);
        engine::Visit(v, "grid", grid);
    }
};

// Covers an object with no keys at all, where there is no first field to start a line.
struct Empty {
    void Fields(engine::FieldVisitor&) {}
};

// The returned list refers to the record without copying it, so the record must outlive it.
template <class T>
engine::FieldList FieldsOf(T& record) {
    return [&record](engine::FieldVisitor& v) { record.Fields(v); };
}

// Takes the record by value, so callers can pass temporaries and const cases while Fields gets an
// object it may modify.
template <class T>
void ExpectSameText(T record, int level, const std::string& what) {
    // Text already in the string must survive, which shows that the writer appends and does not
    // replace.
    std::string direct = "prefix ";
    ASSERT_TRUE(AppendRecordText(FieldsOf(record), level, direct)) << what;
    // The tree's text at a level: nested under `level` objects, then cut back out.
    nlohmann::ordered_json tree = WriteOrderedJsonFields(FieldsOf(record));
    // Each pass puts the tree under one more key "k", which moves its lines four spaces further
    // in.
    for (int i = 0; i < level; ++i)
        tree = nlohmann::ordered_json{{"k", std::move(tree)}};
    std::string text = IndentedText(tree);
    for (int i = 0; i < level; ++i) {
        // Peels one wrapper per pass, outermost first. The first ": " is the one after the
        // wrapper's "k"; at the end go a newline, 4 * i spaces and a brace, so 2 characters for i
        // = 0 and 6 for i = 1.
        text = text.substr(text.find(": ") + 2);
        text.resize(text.size() - 2 - static_cast<std::size_t>(4 * i));
    }
    EXPECT_EQ(direct, "prefix " + text) << what;
}

TEST(RecordText, IsTheTreesIndentedTextByteForByte) {
    const Inner filled{"a", true, {INT64_MIN, -1, 0, INT64_MAX}};
    const struct {
        const char* what;
        Outer record;
    } cases[] = {
        {"defaults: empty strings and lists", {}},
        {"integers at their ends", {"", INT32_MIN, INT64_MAX, {}, {}, {}}},
        {"escapes", {"q\"b\\s/\b\f\n\r\t\x01\x1f\x7f end", -5, INT64_MIN, {}, {}, {}}},
        {"UTF-8 as it is",
         {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97 \xef\xbf\xbf", 1, 2, {}, {}, {}}},
        {"nested records and lists", {"x", 1, 2, filled, {filled, {}, filled}, {{}, {1, 2}, {-3}}}},
    };
    for (const auto& c : cases) {
        for (int level : {0, 1, 3})
            ExpectSameText(c.record, level,
                           std::string(c.what) + ", level " + std::to_string(level));
    }
    ExpectSameText(Empty{}, 0, "a record without fields");
    ExpectSameText(Empty{}, 2, "a record without fields, nested");
}

TEST(RecordText, IsTheTreesTextForTheGamesSavedRecords) {
    PurchaseSaver::Record purchases;
    // The stored values are JSON text themselves, so their quotes must be escaped again; one name
    // has quotes and one value is empty.
    purchases.objects = {{"Coins", "{\"coins\":12}"}, {"Car \"Blue\"", ""}};
    ExpectSameText(purchases, 1, "the purchases");
    Quests::SaveableQuestList::SavedQuestsData quests;
    quests.lastQuestTime = 638712345678901234;
    // Only the first quest gets a name, so the second is written from its defaults.
    quests.savedQuestData.resize(2);
    quests.savedQuestData[0].name = "Collect 10 coins";
    ExpectSameText(quests, 1, "the quests");
}

TEST(RecordText, RefusesWhatOnlyTheTreeWrites) {
    struct WithReal {
        float speed = 1.5f;
        void Fields(engine::FieldVisitor& v) { engine::Visit(v, "speed", speed); }
    } real;
    std::string text;
    EXPECT_FALSE(AppendRecordText(FieldsOf(real), 0, text)) << "a real's forms are the tree's";

    // Strings the tree refuses (it throws on them): a lone continuation byte, a cut sequence,
    // an overlong form, a surrogate, a value past U+10FFFF.
    for (const char* bad : {"\x80", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        Outer record;
        // The bad string sits in the nested record, so the refusal has to travel out to the outer
        // call.
        record.one.name = bad;
        // The string is shared by the passes, so it is emptied before each attempt.
        text.clear();
        EXPECT_FALSE(AppendRecordText(FieldsOf(record), 0, text)) << "refused: " << bad;
        EXPECT_THROW(IndentedText(WriteOrderedJsonFields(FieldsOf(record))),
                     nlohmann::json::exception)
            << "the tree refuses it too: " << bad;
    }
}

}  // namespace
}  // namespace MobileGameSystems
