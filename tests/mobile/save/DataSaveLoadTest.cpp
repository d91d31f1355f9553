/*
 * Checks that records saved through DataSaveLoad come back intact, that save numbers count
 * correctly, and that damaged, foreign or refused files end in a defined failure. The fixture
 * gives each test its own data folder and a fixed device id, from which the scrambling key
 * follows. Save and Read turn the callback interface into plain return values, and Save flushes
 * the shared background writer so the file can be inspected at once. Tests that need a particular
 * file content put the bytes in place directly and then read or save over them.
 */
#include "mobile/save/DataSaveLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveRecord.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Build.h"
#include "engine/platform/Log.h"
#include "mobile/save/TextUnits.h"
#include "tests/support/DataDir.h"

namespace MobileGameSystems {
namespace {

using test::SaveRecord;
using Wrapper = DataSaveLoad::SaveDataWrapper<SaveRecord>;

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened gives an
// empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the next read
// sees all the bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The scrambling exactly as first written: each UTF-16 unit XOR the key, then standard UTF-8
// (which has no form for a lone surrogate and writes U+FFFD instead). Independent of TextUnits.
std::string ReferenceScramble(const std::u16string& units, char16_t key) {
    // Appends one code point as one to four UTF-8 bytes. For example 0x621A takes the three-byte
    // branch: 0xE0 | 6, 0x80 | 0x08 and 0x80 | 0x1A give E6 88 9A.
    std::string out;
    auto put = [&out](char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Surrogates are looked for after the XOR, because the key can turn an ordinary unit into
        // a surrogate and a surrogate into an ordinary unit.
        char32_t u = units[i] ^ key;
        bool high = u >= 0xD800 && u <= 0xDBFF;
        if (high && i + 1 < units.size()) {
            char32_t next = units[i + 1] ^ key;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // Joins a pair into one code point: D83D and DE00 give 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. The extra step of i below skips the low half, which would
                // otherwise be written a second time.
                put(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        // Whatever surrogate reaches this point has no partner: a high one without a low one after
        // it, or a low one on its own.
        put(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    return out;
}

// What one read reported: a record or a failure, and whether IsLoading was still true inside the
// callback.
struct ReadOutcome {
    std::optional<SaveRecord> record;
    bool failed = false;
    bool loadingInCallback = false;
};

// Relies on ReadSavedObject running its callback before it returns, as the lambdas write into a
// local and the checks follow at once. The loading state must be over by then.
ReadOutcome Read(const std::string& name) {
    ReadOutcome outcome;
    DataSaveLoad::ReadSavedObject<SaveRecord>(
        name,
        [&](SaveRecord r) {
            outcome.record = std::move(r);
            outcome.loadingInCallback = DataSaveLoad::IsLoading();
        },
        [&] {
            outcome.failed = true;
            outcome.loadingInCallback = DataSaveLoad::IsLoading();
        });
    EXPECT_FALSE(DataSaveLoad::IsLoading());
    // The two flags must differ: equal values would mean that neither callback ran or that both
    // did.
    EXPECT_NE(outcome.record.has_value(), outcome.failed);  // exactly one callback ran
    return outcome;
}

// The save's outcome, which the flush delivers at the latest.
bool Save(const std::string& name, const SaveRecord& record) {
    // Empty until the callback runs, so a callback that never came is told apart from a reported
    // failure. The lambda refers to this local, which is why the flush has to come before the
    // return.
    std::optional<bool> result;
    DataSaveLoad::SaveObject(name, record, false, [&](bool ok) { result = ok; });
    engine::BackgroundFileWriter::Shared().Flush();
    EXPECT_TRUE(result.has_value());
    return result.value_or(false);
}

class DataSaveLoadTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    // The first two characters make the key: 'a' (0x61) is the low byte and 'b' (0x62) the high
    // one, giving 0x6261. Tests below spell this key out, so changing the id breaks them.
    test::DeviceIdOverride device{"ab3456789"};
    std::filesystem::path File(const std::string& name) { return data.Path() / name; }
    // Reads a save file back as JSON. A failed unscramble is only recorded by EXPECT_TRUE, after
    // which the parse may throw and end the test. The returned type sorts its keys, so it cannot
    // show the order in the file.
    nlohmann::json Plain(const std::string& name) {
        std::string unscrambled, raw, why;
        EXPECT_TRUE(DataSaveLoad::Unscramble(ReadBytes(File(name)), unscrambled, raw, why));
        return nlohmann::json::parse(unscrambled);
    }
};

TEST_F(DataSaveLoadTest, SaveNumbersCountUpAndStartAgainAfterDelete) {
    SaveRecord record{"hello", 7, {1, 2}};
    // The first save of a name is number 0, and each later one adds one to the number in the file
    // it replaces.
    for (uint32_t expected : {0u, 1u, 2u}) {
        ASSERT_TRUE(Save("slot", record));
        EXPECT_EQ(Plain("slot")["saveNumber"], expected);
    }
    auto read = Read("slot");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, record);
    EXPECT_TRUE(read.loadingInCallback);
    DataSaveLoad::DeleteSaveData("slot", false);
    EXPECT_FALSE(std::filesystem::exists(File("slot")));
    ASSERT_TRUE(Save("slot", record));
    EXPECT_EQ(Plain("slot")["saveNumber"], 0);
    // Keys in the wrapper's order, indented by four spaces; the save time is now.
    std::string text, raw, why;
    // Key order is checked on the text itself, since parsing would sort the keys.
    ASSERT_TRUE(DataSaveLoad::Unscramble(ReadBytes(File("slot")), text, raw, why));
    EXPECT_EQ(text.rfind("{\n    \"lastSaved\": ", 0), 0u) << text;
    EXPECT_LT(text.find("saveNumber"), text.find("data"));
    // The record's keys in its declaration order too ("text", "value", "list").
    EXPECT_LT(text.find("\"value\""), text.find("\"list\""));
    EXPECT_LT(text.find("\"text\""), text.find("\"value\""));
    Wrapper w;
    ASSERT_TRUE(w.FromJson(Plain("slot"), why)) << why;
    // The difference is taken in either direction, and five seconds leave room for a slow run.
    EXPECT_LE(
        std::llabs(w.LastSaved().ToUniversalTime().Ticks() - engine::DateTime::UtcNow().Ticks()),
        5 * engine::DateTime::kTicksPerSecond);
}

TEST_F(DataSaveLoadTest, TheNextNumberComesFromTheFileAsItIsNow) {
    const SaveRecord record{"r", 1, {}};
    ASSERT_TRUE(Save("slot", record));
    ASSERT_TRUE(Save("slot", record));
    EXPECT_EQ(Plain("slot")["saveNumber"], 1);
    // Another program (or a restored copy) replaced the file since this one saved it.
    std::string why;
    WriteBytes(File("slot"), *DataSaveLoad::Scramble(R"({"saveNumber": 41, "data": {}})", why));
    // The saves above were numbered 0 and 1, so a count kept in memory would now give 2. Getting
    // 42 shows that the number was taken from the replaced file.
    ASSERT_TRUE(Save("slot", record));
    EXPECT_EQ(Plain("slot")["saveNumber"], 42);
    // A file under the key of a device this folder never knew is not this record: the count
    // starts again (the file itself is kept aside).
    std::string foreign;
    {
        // The other id holds only inside this block, and its own folder keeps the test's folder
        // from ever meeting that key. After the brace the fixture's id applies again, so the save
        // below meets a file it cannot unscramble.
        test::ScopedDataDir elsewhere;
        test::DeviceIdOverride other("zz3456789");
        foreign = *DataSaveLoad::Scramble(R"({"saveNumber": 41, "data": {}})", why);
    }
    WriteBytes(File("slot"), foreign);
    engine::LogCapture quiet;
    ASSERT_TRUE(Save("slot", record));
    EXPECT_TRUE(quiet.ContainsText("Failed to load file slot"));
    std::string unscrambled, raw;
    ASSERT_TRUE(DataSaveLoad::Unscramble(ReadBytes(File("slot")), unscrambled, raw, why));
    EXPECT_EQ(nlohmann::json::parse(unscrambled)["saveNumber"], 0);
}

TEST_F(DataSaveLoadTest, AnAsciiRecordIsWrittenByteForByteAsTheReferenceScrambling) {
    ASSERT_TRUE(Save("ascii", SaveRecord{"plain text", -3, {}}));
    const std::string bytes = ReadBytes(File("ascii"));
    std::string unscrambled, raw, why;
    ASSERT_TRUE(DataSaveLoad::Unscramble(bytes, unscrambled, raw, why));
    ASSERT_NE(unscrambled.find("\n    \"saveNumber\": 0"), std::string::npos) << unscrambled;
    // Widens each byte to one unit, which equals UTF-16 only while the text is ASCII; the record's
    // text must stay that way.
    const std::u16string units(unscrambled.begin(), unscrambled.end());  // ASCII
    EXPECT_EQ(bytes, ReferenceScramble(units, u'a' | u'b' << 8));
    EXPECT_EQ(bytes.substr(0, 3), "\xE6\x88\x9A");  // '{' ^ 0x6261 = U+621A
}

TEST_F(DataSaveLoadTest, RecordsFromTheReferenceScramblingAndPlainJsonRead) {
    const std::string json = R"({"lastSaved": 133485408000000000, "saveNumber": 4,)"
                             R"( "data": {"text": "Grüße €5 😀", "value": 9, "list": [3]}})";
    // Goes through UTF-16 because the key is applied to units, not bytes: the emoji is two units,
    // and each is XORed on its own.
    WriteBytes(File("old"), ReferenceScramble(TextUnits::FromUtf8(json), u'a' | u'b' << 8));
    auto old = Read("old");
    ASSERT_TRUE(old.record);
    EXPECT_EQ(old.record->text, "Grüße €5 😀");
    // The next save continues the count of the file it replaces.
    ASSERT_TRUE(Save("old", *old.record));
    EXPECT_EQ(Plain("old")["saveNumber"], 5);

    // Unscrambled JSON must be accepted too, and the three mark bytes in front must not reach the
    // parser as text.
    WriteBytes(File("plain"), "\xEF\xBB\xBF" + json);  // plain JSON, with a byte-order mark
    auto plain = Read("plain");
    ASSERT_TRUE(plain.record);
    EXPECT_EQ(plain.record->value, 9);
}

TEST_F(DataSaveLoadTest, TextWhoseUnitsScrambleToLoneSurrogatesRoundTrips) {
    // With the key 0x6261, units U+BA00–U+BDFF (Hangul) scramble into the surrogate range.
    const std::string text = "밤 별 봄 — Ünïcödé ✓ 😀 \xEF\xBF\xBD";
    std::u16string units = TextUnits::FromUtf8(text);
    bool lone = false;
    // For example U+BC24 ^ 0x6261 = 0xDE45, a low surrogate. The space after it becomes 0x6241, so
    // it has no partner, and standard UTF-8 would replace it and lose the character.
    for (char16_t u : units)
        lone = lone || ((u ^ 0x6261) >= 0xD800 && (u ^ 0x6261) <= 0xDFFF);
    // Guards the test's own data: without such a unit the round trip below would prove nothing
    // about surrogates.
    ASSERT_TRUE(lone);
    ASSERT_TRUE(Save("hangul", SaveRecord{text, 1, {}}));
    auto read = Read("hangul");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->text, text);
}

TEST_F(DataSaveLoadTest, AnotherDevicesFileTakesTheUnsuccessfulPathBeforeTheError) {
    {
        // Both overrides end with this block, so the file is written under the other id and then
        // read under the fixture's.
        test::ScopedDataDir elsewhere;  // another device's folder
        test::DeviceIdOverride other("zz3456789");
        ASSERT_TRUE(Save("mine", SaveRecord{"x", 1, {}}));
        std::filesystem::copy_file(elsewhere.Path() / "mine", File("mine"));
    }
    engine::LogCapture log;
    // Starts true, so the check below also fails if the failure callback never runs.
    bool errorLoggedBeforeCallback = true;
    DataSaveLoad::ReadSavedObject<SaveRecord>(
        "mine", [](SaveRecord) { FAIL() << "read on another device"; },
        [&] {
            // Looks at the log from inside the callback: the error line must not be there yet,
            // though it must be once the call has returned.
            errorLoggedBeforeCallback =
                log.Contains(engine::LogLevel::Error, "Failed to read file mine");
            EXPECT_TRUE(DataSaveLoad::IsLoading());
        });
    EXPECT_FALSE(errorLoggedBeforeCallback);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to read file mine"));
    EXPECT_TRUE(log.ContainsText("Failed to load file mine. Exception caught: "));
    EXPECT_FALSE(DataSaveLoad::IsLoading());
    // A file not there yet (a first launch) takes the same path, with the default (silent)
    // failure callback too, but is no error.
    bool unsuccessful = false;
    DataSaveLoad::ReadSavedObject<SaveRecord>(
        "absent", [](SaveRecord) { FAIL(); }, [&] { unsuccessful = true; });
    EXPECT_TRUE(unsuccessful);
    DataSaveLoad::ReadSavedObject<SaveRecord>("absent", [](SaveRecord) { FAIL(); });
    // Two, because both reads of the absent file log it: the one with a failure callback and the
    // one without.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No file absent yet"), 2);
    EXPECT_FALSE(log.ContainsText("Failed to read file absent"));
    EXPECT_FALSE(DataSaveLoad::IsLoading());
}

TEST_F(DataSaveLoadTest, EveryFailureReportsAndTheLoadingCounterAlwaysFalls) {
    ASSERT_TRUE(Save("kept", SaveRecord{"old", 1, {}}));
    {
        // An id this short makes both the save and the read fail. The block ends the override, so
        // the record saved before it can be read again.
        test::DeviceIdOverride shortId("abc");
        EXPECT_FALSE(Save("kept", SaveRecord{"new", 2, {}}));
        EXPECT_TRUE(Read("kept").failed);
    }
    EXPECT_EQ(Read("kept").record->text, "old");  // the failed save changed nothing

    // A folder stands where the file should be, so the name is acceptable and the failure comes
    // from the file access itself.
    std::filesystem::create_directory(File("folder"));
    EXPECT_TRUE(Read("folder").failed);  // a read error
    EXPECT_FALSE(Save("folder", SaveRecord{}));

    // Names that could lead out of the data folder or into another one. Joined to the folder, ""
    // and "." mean the folder itself and ".." its parent, so a delete must refuse them as firmly
    // as a save.
    for (const char* bad : {"../escape", "a/b", "..", ".", "", "a\\b"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        EXPECT_FALSE(Save(bad, SaveRecord{"x", 1, {}}));
        EXPECT_TRUE(log.ContainsText("Failed to save local file with exception: refused"));
        EXPECT_TRUE(Read(bad).failed);
        DataSaveLoad::DeleteSaveData(bad, false);
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "escape"));
    EXPECT_FALSE(std::filesystem::exists(File("a")));
    EXPECT_TRUE(std::filesystem::exists(File("kept")));  // "a\\b" deleted nothing
}

TEST_F(DataSaveLoadTest, DamagedAndOutOfRangeFilesHaveDefinedResults) {
    struct Case {
        const char* name;
        std::string json;
        bool reads;
    };
    // The numbers sit one past what fits: 4294967296 is 2^32 for the unsigned save number, and
    // 2147483648 is 2^31 for the signed value. They must fail the read, not wrap round to 0 or a
    // negative number. Absent keys are fine, as the empty object shows, and extreme save times do
    // not make a record unreadable.
    const Case cases[] = {
        {"not json", "{\"lastSaved\": ", false},
        {"array", "[1, 2]", false},
        {"negative save number", R"({"saveNumber": -1, "data": {}})", false},
        {"save number over 32 bits", R"({"saveNumber": 4294967296, "data": {}})", false},
        {"text for a number", R"({"data": {"value": "nine"}})", false},
        {"value over 32 bits", R"({"data": {"value": 2147483648}})", false},
        {"data not an object", R"({"data": 5})", false},
        {"empty object", "{}", true},
        {"huge file time", R"({"lastSaved": 9223372036854775807, "data": {}})", true},
        {"negative file time", R"({"lastSaved": -5, "data": {}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        WriteBytes(File("case"), *DataSaveLoad::Scramble(c.json, why));
        EXPECT_EQ(Read("case").record.has_value(), c.reads);
    }
    Wrapper w;
    // Times out of range are clamped, not refused: the largest value lands in the last supported
    // year, 9999, and -5 moves up to the file-time epoch.
    w.SetLastSavedFileTime(INT64_MAX);
    EXPECT_EQ(w.LastSaved().ToUniversalTime().Year(), 9999);
    w.SetLastSavedFileTime(-5);
    EXPECT_EQ(w.LastSaved().ToUniversalTime().Ticks(), engine::DateTime::kFileTimeEpochTicks);

    std::string why;
    WriteBytes(File("full"),
               *DataSaveLoad::Scramble(R"({"saveNumber": 4294967295, "data": {}})", why));
    ASSERT_TRUE(Save("full", SaveRecord{}));
    EXPECT_EQ(Plain("full")["saveNumber"], 4294967295u);  // stays at the top, never wraps
}

TEST_F(DataSaveLoadTest, TheRecordIsLoggedOnlyInDevelopmentBuilds) {
    for (bool development : {true, false}) {
        engine::Build::SetDevelopmentBuild(development);
        // A new capture for each pass, so the lines of the development pass cannot show up in the
        // checks of the other.
        engine::LogCapture log;
        ASSERT_TRUE(Save("logged", SaveRecord{"secret", 1, {}}));
        Read("logged");
        EXPECT_EQ(log.ContainsText("Saved JSON - "), development);
        EXPECT_EQ(log.ContainsText("Loaded JSON from Local Drive - "), development);
        EXPECT_EQ(log.ContainsText("secret"), development);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saved Local File: logged"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Successfully Read Local File: logged"));
    }
    // The build kind is static state and outlives this test, so it is put back before anything
    // else runs.
    engine::Build::Reset();
    engine::LogCapture log;
    // Here the third argument is true, where the Save helper passes false, and the log must then
    // also say "Successfully saved".
    DataSaveLoad::SaveObject("logged", SaveRecord{}, true);
    engine::BackgroundFileWriter::Shared().Flush();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Successfully saved"));
}

TEST_F(DataSaveLoadTest, ScramblingIsItsOwnInverseAndTheConflictRulePrefersRemoteOnTies) {
    const std::u16string text = u"abc \u00e9 \U0001F600";
    // XOR with the same key twice gives the unit back, so one function serves both directions. The
    // emoji is a surrogate pair here, and empty text stays empty.
    EXPECT_EQ(*DataSaveLoad::EncryptDecrypt(*DataSaveLoad::EncryptDecrypt(text)), text);
    EXPECT_EQ(*DataSaveLoad::EncryptDecrypt(u""), u"");

    const auto t = *engine::DateTime::FromDate(2024, 5, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    // Both wrappers carry the same number and time, so only the tie rule can decide between them.
    // One second more on the local side then turns the result.
    Wrapper local(SaveRecord{"local", 1, {}}, 1, t);
    Wrapper remote(SaveRecord{"remote", 2, {}}, 1, t);
    EXPECT_EQ(DataSaveLoad::LastPlayedConflictResolution(&local, &remote).text, "remote");
    local.SetLastSaved(t.AddSeconds(1));
    EXPECT_EQ(DataSaveLoad::LastPlayedConflictResolution(&local, &remote).text, "local");
    // A missing side loses to the one that is there. The record type is spelled out because it
    // cannot be deduced from nullptr.
    EXPECT_EQ(DataSaveLoad::LastPlayedConflictResolution<SaveRecord>(nullptr, &remote).text,
              "remote");
    EXPECT_EQ(DataSaveLoad::LastPlayedConflictResolution<SaveRecord>(&local, nullptr).text,
              "local");
    // File time counts 100 ns steps from 1601-01-01 UTC: 154618 days to 1 May 2024, times
    // 864000000000 steps a day, is 133589952000000000. The 51 characters are the 32 of the label,
    // 18 digits and a space.
    EXPECT_EQ(Wrapper(SaveRecord{}, 3, t).ToString().substr(0, 51),
              "Wrapped Save Data - Last Saved: 133589952000000000 ");
}

}  // namespace
}  // namespace MobileGameSystems
