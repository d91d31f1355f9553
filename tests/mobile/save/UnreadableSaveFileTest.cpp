// A save file the store cannot read is kept aside before anything replaces it: the player's
// coins or quests are never overwritten by a fresh record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveRecord.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "mobile/quests/SaveableQuestList.h"
#include "mobile/save/DataSaveLoad.h"
#include "tests/support/DataDir.h"

namespace MobileGameSystems {
namespace {

namespace fs = std::filesystem;
using test::SaveRecord;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The key follows the device id in force at the call, so the override alive around it decides
// whose bytes these are.
std::string Scrambled(const std::string& json) {
    std::string why;
    return *DataSaveLoad::Scramble(json, why);
}

template <class T>
std::optional<T> Read(const std::string& name) {
    // Stays empty when the callback never runs, which is how a failed read shows. The callback
    // writes into this local, so it has to run before ReadSavedObject returns.
    std::optional<T> out;
    DataSaveLoad::ReadSavedObject<T>(name, [&](T r) { out = std::move(r); });
    return out;
}

template <class T>
bool Save(const std::string& name, const T& record) {
    std::optional<bool> result;
    DataSaveLoad::SaveObject(name, record, false, [&](bool ok) { result = ok; });
    // Waits for the background writer before `result` is read. A callback that has not come by
    // then counts as a failed save.
    engine::BackgroundFileWriter::Shared().Flush();
    return result.value_or(false);
}

// One warning line that starts with `start` and names `fragment`.
int Warnings(const engine::LogCapture& log, const std::string& start, const std::string& fragment) {
    int n = 0;
    for (const engine::LogEntry& e : log.Entries()) {
        // rfind with position 0 can match only at the very start, so it is a starts-with test. The
        // whole condition is a bool and adds 0 or 1.
        n += e.level == engine::LogLevel::Warning && e.message.rfind(start, 0) == 0 &&
             e.message.find(fragment) != std::string::npos;
    }
    return n;
}

class UnreadableSaveFileTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    test::DeviceIdOverride device{"ab3456789"};
    fs::path File(const std::string& name) { return data.Path() / name; }
};

TEST_F(UnreadableSaveFileTest, EachWayOfBeingUnreadableIsKeptAsideByteForByte) {
    const std::string good = R"({"saveNumber": 3, "data": {"text": "5000 coins", "value": 5000}})";
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string otherDevice;
    {
        test::ScopedDataDir elsewhere;  // a folder this one never shared an id with
        // Both overrides end with this block, so the cases below are scrambled under the fixture's
        // id and written to its folder.
        test::DeviceIdOverride other("zz3456789");
        otherDevice = Scrambled(good);
    }
    // The garbage case needs its explicit length because it starts with a zero byte: 3 + 7 + 1
    // characters plus the literal's terminator make 12. 99999999999 is past the 32-bit maximum of
    // 2147483647, and 5 << 20 is 5242880 characters, above the 4194304 of 4 MiB.
    const Case cases[] = {
        {"another device's key", otherDevice},
        {"truncated", Scrambled(good).substr(0, 20)},
        {"garbage", std::string("\x00\xff\x13garbage\x80", 12)},
        {"a field out of range",
         Scrambled(R"({"saveNumber": 3, "data": {"text": "x", "value": 99999999999}})")},
        {"not a record", Scrambled("[1, 2, 3]")},
        {"empty", ""},
        {"larger than 4 MiB",
         Scrambled(R"({"data": {"text": ")" + std::string(5 << 20, 'x') + "\"}}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The element's offset in the array is its index, giving slot-0 to slot-6. With a name of
        // its own, each case expects kept copy number 1.
        const std::string name = std::string("slot-") + std::to_string(&c - cases);
        WriteBytes(File(name), c.bytes);
        engine::LogCapture log;
        EXPECT_FALSE(Read<SaveRecord>(name).has_value());
        const fs::path kept = File(name + ".unreadable-1");
        ASSERT_TRUE(fs::exists(kept));
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not
        // megabytes of binary.
        EXPECT_TRUE(ReadBytes(kept) == c.bytes) << "the kept copy differs";
        EXPECT_EQ(Warnings(log, "Save file " + name + " is unreadable", "kept as " + kept.string()),
                  1);
        // The game goes on: the next save writes a fresh file beside the kept copy.
        ASSERT_TRUE(Save(name, SaveRecord{"fresh", 4, {}}));
        EXPECT_EQ(Read<SaveRecord>(name)->text, "fresh");
        EXPECT_TRUE(ReadBytes(kept) == c.bytes) << "the kept copy differs";
    }
}

TEST_F(UnreadableSaveFileTest, ASaveOverAnUnreadableFileKeepsItAsideFirst) {
    const std::string bytes = "not a record at all";
    WriteBytes(File("purchases"), bytes);
    WriteBytes(File("purchases.unreadable-1"), "kept by an earlier launch");
    // No read comes first, so the save itself has to notice the unreadable file. Number 1 is
    // taken, so the copy must go to number 2.
    ASSERT_TRUE(Save("purchases", SaveRecord{"4 coins", 4, {}}));
    EXPECT_EQ(ReadBytes(File("purchases.unreadable-1")), "kept by an earlier launch");
    EXPECT_EQ(ReadBytes(File("purchases.unreadable-2")), bytes);
}

TEST_F(UnreadableSaveFileTest, AFileOfAnEarlierDeviceIdStillReads) {
    ASSERT_TRUE(Save("slot", SaveRecord{"old key", 7, {}}));
    // Hides the fixture's id until the test ends, while the data folder stays the same.
    test::DeviceIdOverride changed("zy3456789");
    auto read = Read<SaveRecord>("slot");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value, 7);
    EXPECT_FALSE(fs::exists(File("slot.unreadable-1")));
    // The next save writes it with the current key.
    ASSERT_TRUE(Save("slot", *read));
    std::string unscrambled, raw, why;
    ASSERT_TRUE(DataSaveLoad::Unscramble(ReadBytes(File("slot")), unscrambled, raw, why));
    EXPECT_EQ(nlohmann::json::parse(unscrambled)["data"]["value"], 7);
}

TEST_F(UnreadableSaveFileTest, OneBadQuestCostsNoOtherQuestItsProgress) {
    using Quests::SaveableQuestList;
    const std::string bytes = Scrambled(R"({"saveNumber": 2, "data": {"savedQuestData": [
        {"name": "Play 8 runs", "progress": 5, "claimed": false, "data": ""},
        {"name": "Collect coins", "progress": 99999999999, "claimed": true, "data": "x"},
        {"progress": 3},
        {"name": "Drive far", "progress": 120, "claimed": false, "data": ""}],
        "lastQuestTime": 638000000000000000}})");
    WriteBytes(File("quests"), bytes);
    engine::LogCapture log;
    auto read = Read<SaveableQuestList::SavedQuestsData>("quests");
    ASSERT_TRUE(read.has_value());
    // Four entries go in and the one without a name is dropped, so Drive far moves from index 3 to
    // index 2.
    ASSERT_EQ(read->savedQuestData.size(), 3u);
    EXPECT_EQ(read->savedQuestData[0].progress, 5);
    EXPECT_EQ(read->savedQuestData[1].name, "Collect coins");
    EXPECT_EQ(read->savedQuestData[1].progress, 0);  // the bad value takes its default
    EXPECT_TRUE(read->savedQuestData[1].claimed);
    EXPECT_EQ(read->savedQuestData[2].progress, 120);
    EXPECT_EQ(read->lastQuestTime, 638000000000000000);
    // This file still yields a record, yet a full copy is kept: the dropped entry and the replaced
    // progress would be lost at the next save.
    EXPECT_EQ(ReadBytes(File("quests.unreadable-1")), bytes);
    EXPECT_EQ(ReadBytes(File("quests")), bytes);  // still in use until the next save
    EXPECT_EQ(Warnings(log, "Save file quests is damaged", "Collect coins (progress)"), 1);
    EXPECT_TRUE(log.ContainsText("kept as " + File("quests.unreadable-1").string()));
}

}  // namespace
}  // namespace MobileGameSystems
