/*
 * Checks how settings survive saving and loading, mostly by writing through one SettingsStore and
 * reading the same file back through a second one. Tests work in temporary folders, so they share
 * no files. Where a load or save should complain or stay silent, a LogCapture is created just
 * before that step, and HasWarning searches what it caught; Snapshot compares the disk before and
 * after a failed save. A background save needs a Flush before its outcome is read. The last test
 * uses the process-wide store, so it redirects the data folder and reopens that store first.
 */
#include "engine/platform/SettingsStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Both the level and the text must match in the same entry, so an error with the same wording, or
// some unrelated warning, does not count.
bool HasWarning(const LogCapture& capture, std::string_view fragment) {
    for (const LogEntry& e : capture.Entries()) {
        if (e.level == LogLevel::Warning && e.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Compares floats by representation, because == treats -0.0f and 0.0f as equal although their bits
// are 0x80000000 and 0x00000000. The copy through memcpy avoids the undefined behaviour of reading
// a float through an integer pointer.
std::uint32_t Bits(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(SettingsStoreTest, ValuesSurviveSaveAndReloadExactly) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    const float floats[] = {0.1f,
                            812.37f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            1.0f / 3.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // The last entry passes its length, 3 + 1 + 6 = 10, because building it from the literal alone
    // would stop at the embedded NUL and test only "nul".
    const std::string strings[] = {"", "5/3/2024", "quote \" backslash \\ newline \n tab \t",
                                   "Grüße ✓", std::string("nul\0inside", 10)};
    {
        SettingsStore store(file);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.SetFloat(fmt::format("f{}", i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store.SetInt(fmt::format("i{}", i), ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store.SetString(fmt::format("s{}", i), strings[i]);
        ASSERT_TRUE(store.Save());
    }
    // The capture has to exist before the store is constructed, since the constructor does the
    // loading and would log its complaints there.
    LogCapture capture;
    SettingsStore reloaded(file);
    EXPECT_TRUE(capture.Entries().empty());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        std::string key = fmt::format("f{}", i);
        ASSERT_TRUE(reloaded.HasKey(key));
        // The default 42 is none of the values under test, here and for the ints below, so a value
        // that was lost or stored under another type cannot pass by accident.
        float back = reloaded.GetFloat(key, 42.0f);
        // NaN compares unequal to everything, itself included, and its payload bits are not part
        // of the promise, so only its being NaN is checked.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(Bits(back), Bits(floats[i]));
        }
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reloaded.GetInt(fmt::format("i{}", i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(reloaded.GetString(fmt::format("s{}", i), "default"), strings[i]);
    }
}

TEST(SettingsStoreTest, FileHasTheDocumentedLayout) {
    TempFolder temp;
    SettingsStore store(temp / "settings.json");
    store.SetFloat("highScore", 812.5f);
    store.SetInt("appRated", 1);
    store.SetString("tos_accepted", "5/3/2024");
    // JSON has no literal for infinity or NaN, so such a float is kept as text inside the "floats"
    // section, which is what the "-Infinity" check below looks for.
    store.SetFloat("odd", -std::numeric_limits<float>::infinity());
    ASSERT_TRUE(store.Save());

    auto doc = nlohmann::json::parse(ReadFile(temp / "settings.json"));
    EXPECT_EQ(doc["format"], 1);
    // 812.5 is exact in binary, so the float widened to a double equals this literal; a value like
    // 0.1f would not.
    EXPECT_EQ(doc["floats"]["highScore"], 812.5);
    EXPECT_EQ(doc["floats"]["odd"], "-Infinity");
    EXPECT_EQ(doc["ints"]["appRated"], 1);
    EXPECT_EQ(doc["strings"]["tos_accepted"], "5/3/2024");
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(SettingsStoreTest, ValuesAreTypedAndDefaultsApply) {
    TempFolder temp;
    // No file of this name exists, which makes this the first-launch case: the store starts empty
    // and the getters fall back to the caller's default, or to zero when none is given.
    SettingsStore store(temp / "none-yet.json");
    EXPECT_FALSE(store.HasKey("highScore"));
    EXPECT_EQ(store.GetFloat("highScore"), 0.0f);
    EXPECT_EQ(store.GetFloat("highScore", 7.5f), 7.5f);
    EXPECT_EQ(store.GetInt("appRated", -3), -3);
    EXPECT_EQ(store.GetString("tos_accepted", "never"), "never");

    // One key goes through int, float, text and back to int. After a change the new type is read
    // back and an old one must yield its default, which shows that no earlier value lingers beside
    // the new one.
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);  // an int is not read as a float
    EXPECT_EQ(store.GetString("k", "d"), "d");

    store.SetFloat("k", 2.5f);  // a set replaces the type as well
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);

    store.SetString("k", "text");
    EXPECT_EQ(store.GetString("k"), "text");
    store.SetString("k", "longer text than the small-string buffer holds, to grow it");
    EXPECT_EQ(store.GetString("k"), "longer text than the small-string buffer holds, to grow it");
    store.SetInt("k", 9);
    EXPECT_EQ(store.GetInt("k"), 9);
    EXPECT_EQ(store.GetString("k", "d"), "d");
}

TEST(SettingsStoreTest, DeletionsPersistAndUnsavedChangesDoNot) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    {
        SettingsStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        ASSERT_TRUE(store.Save());
        // The first save has already put "b" in the file, so the second save must take it out
        // there, not merely leave it unmentioned.
        store.DeleteKey("b");
        store.DeleteKey("missing");  // harmless
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
        // The store goes out of scope with this change pending. Reading 1 in the next block shows
        // that destruction does not save.
        store.SetInt("a", 100);  // never saved
    }
    {
        SettingsStore store(file);
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("c"), 3);
        // Clears the memory only; the save below carries the deletion to disk, and the third store
        // confirms it.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

// Two programs on one file, each with the store it opened at start: a save writes the keys its
// store changed over what the other saved, so no one's terms, rating or volume is undone.
TEST(SettingsStoreTest, ASaveKeepsTheKeysAnotherProgramSavedMeanwhile) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    {
        SettingsStore first(file);
        first.SetInt("appRated", 0);
        first.SetFloat("Main_MusicVolume", -3.0f);
        first.SetString("old", "x");
        ASSERT_TRUE(first.Save());
    }
    SettingsStore stale(file);  // opened before the other program's saves
    // Both stores now hold appRated 0 and no tos_accepted. From here on `stale` knows nothing of
    // what `other` writes.
    SettingsStore other(file);
    other.SetString("tos_accepted", "5/3/2024");
    other.SetInt("appRated", 1);
    ASSERT_TRUE(other.Save());
    stale.SetFloat("Main_MusicVolume", -12.0f);
    stale.DeleteKey("old");
    // `stale` still has appRated 0 in memory, but it never set that key itself, so the 1 saved by
    // `other` must remain. Only the volume and the deletion of "old" are its own changes.
    ASSERT_TRUE(stale.Save());
    // Saves again with no new changes, to show that the background path merges like Save and does
    // not write the old appRated back. The Flush makes the write finish before the file is opened
    // again.
    stale.SaveInBackground();
    BackgroundFileWriter::Shared().Flush();
    {
        SettingsStore relaunch(file);
        EXPECT_EQ(relaunch.GetString("tos_accepted"), "5/3/2024");
        EXPECT_EQ(relaunch.GetInt("appRated"), 1);
        EXPECT_EQ(relaunch.GetFloat("Main_MusicVolume"), -12.0f);
        EXPECT_FALSE(relaunch.HasKey("old"));
    }
    // After DeleteAll a save writes this store's keys alone.
    stale.DeleteAll();
    // Set after the DeleteAll, so it belongs to the new contents. The next save must drop
    // tos_accepted although another program wrote it: clearing covers the whole file, not just the
    // keys this store changed.
    stale.SetInt("fresh", 1);
    ASSERT_TRUE(stale.Save());
    SettingsStore relaunch(file);
    EXPECT_FALSE(relaunch.HasKey("tos_accepted"));
    EXPECT_EQ(relaunch.GetInt("fresh"), 1);
}

// Every path below `folder` with its contents ("<folder>" for folders).
// Every file and folder below `folder` but lock files, which a save attempt creates on purpose
// and never removes.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    // A map ordered by path makes two snapshots comparable with ==, whatever order the directory
    // iterator visits the entries in.
    std::map<fs::path, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".lock") continue;
        // Folders get a marker because they have no contents to read. A file replaced by a folder,
        // or the reverse, therefore shows up as a difference too.
        out[entry.path()] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
    }
    return out;
}

TEST(SettingsStoreTest, FailedSaveChangesNothingOnDiskAndSaysSo) {
    // Each case blocks the write in a way that also stops root; returns the store's file.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. It builds
        // the obstacle inside the given folder before any store exists.
        fs::path (*prepare)(const fs::path& folder);
    };
    const Case cases[] = {
        {"store path is a non-empty folder",
         [](const fs::path& folder) {
             // A file cannot be renamed over a folder, and the subfolder also keeps the target
             // from being removed as an empty one.
             fs::create_directories(folder / "settings.json" / "occupied");
             return folder / "settings.json";
         }},
        {"parent is a regular file",
         [](const fs::path& folder) {
             // A path cannot lead through a regular file, so neither the settings file nor a
             // temporary or lock file beside it can be created.
             WriteFile(folder / "blocker", "not a folder");
             return folder / "blocker" / "settings.json";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path file = c.prepare(temp.Path());
        SettingsStore store(file);
        store.SetFloat("highScore", 99.0f);
        // Taken after the store is constructed, so that only effects of the save attempts are
        // compared, not anything done while opening.
        const auto before = Snapshot(temp.Path());

        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(HasWarning(capture, "Could not save settings"));
        EXPECT_EQ(Snapshot(temp.Path()), before);
        EXPECT_EQ(store.GetFloat("highScore"), 99.0f);  // kept in memory for a later retry

        // In the background: accepted at once, the failure heard and logged when it is known.
        LogCapture later;
        // Stays empty until the callback runs, so the comparison with false below fails both for a
        // reported success and for a callback that never came.
        std::optional<bool> saved;
        store.SaveInBackground([&](bool ok) { saved = ok; });
        // The callback writes to the local `saved` by reference, so it has to be over before the
        // value is read and before this iteration ends.
        BackgroundFileWriter::Shared().Flush();
        EXPECT_EQ(saved, false);
        EXPECT_TRUE(HasWarning(later, "Could not save settings to " + file.string()));
        EXPECT_EQ(Snapshot(temp.Path()), before);
    }
}

TEST(SettingsStoreTest, LeftoverTemporaryFileFromACrashIsHarmless) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    {
        SettingsStore store(file);
        store.SetFloat("highScore", 10.0f);
        ASSERT_TRUE(store.Save());
    }
    // A writer killed mid-write leaves its own temporary behind; it never stands in the way.
    const fs::path leftover = temp / "settings.json.tmp-4242-0-0";
    // The text breaks off inside a key. Reading it in place of the real file would give a warning
    // and lose the score, and the next two checks would catch either.
    WriteFile(leftover, "{\"format\": 1, \"floats\": {\"highSc");  // torn write
    LogCapture capture;
    SettingsStore store(file);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(store.GetFloat("highScore"), 10.0f);
    store.SetFloat("highScore", 12.0f);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file).GetFloat("highScore"), 12.0f);
    // Saves run under the lock, so the leftover was no live writer's: the save removed it and
    // left no temporary of its own.
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.tmp"))
            << entry.path();
}

TEST(SettingsStoreTest, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
    // The documents that hold data use the key "a", so the HasKey check below also catches a
    // partial load. In the two-section case the int 1 is valid by itself, yet it must not survive
    // the rejection of the whole file.
    const std::string contents[] = {
        "",
        "{ not json",
        "[1, 2, 3]",
        R"({"ints": {"a": 1}})",                                   // no format
        R"({"format": 2, "ints": {"a": 1}})",                      // unknown format
        R"({"format": 1, "ints": [1]})",                           // section not an object
        R"({"format": 1, "ints": {"a": 1.5}})",                    // int that is not whole
        R"({"format": 1, "ints": {"a": 4294967296}})",             // beyond 32 bits
        R"({"format": 1, "floats": {"a": 1e300}})",                // beyond the float range
        R"({"format": 1, "floats": {"a": "lots"}})",               // unknown float text
        R"({"format": 1, "strings": {"a": 3}})",                   // text that is a number
        R"({"format": 1, "ints": {"a": 1}, "floats": {"a": 2}})",  // key in two sections
        // A whole document, but larger than a settings file may be: not read into memory.
        R"({"format": 1, "strings": {"a": ")" + std::string(5 << 20, 'x') + "\"}}",
    };
    for (const std::string& text : contents) {
        // Cut to 80 characters because the last text holds over five million: 5 << 20 is 5242880.
        SCOPED_TRACE(text.substr(0, 80));
        TempFolder temp;
        const fs::path file = temp / "settings.json";
        WriteFile(file, text);

        LogCapture capture;
        SettingsStore store(file);
        EXPECT_TRUE(HasWarning(capture, "unreadable"));
        EXPECT_TRUE(HasWarning(capture, "settings.json.unreadable-1"));
        EXPECT_FALSE(store.HasKey("a"));
        // The broken file is moved, not copied, which frees the name for the save further down.
        EXPECT_FALSE(fs::exists(file));
        // Compared inside EXPECT_TRUE so that a mismatch does not print both texts, which
        // EXPECT_EQ would do with megabytes of them.
        EXPECT_TRUE(ReadFile(temp / "settings.json.unreadable-1") == text)
            << "the kept copy differs";

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file).GetInt("fresh"), 1);
        // Checked a second time because the save in between must not touch the copy set aside
        // earlier.
        EXPECT_TRUE(ReadFile(temp / "settings.json.unreadable-1") == text)
            << "the kept copy differs";
    }
}

TEST(SettingsStoreTest, KeptAsideFilesAreNeverOverwritten) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    WriteFile(temp / "settings.json.unreadable-1", "first");
    WriteFile(temp / "settings.json.unreadable-2", "second");
    // Numbers 1 and 2 are taken, so this one has to go to 3. Reusing a number would destroy the
    // user's only copy of an earlier file.
    WriteFile(file, "third, also broken");
    {
        LogCapture capture;
        SettingsStore store(file);
        EXPECT_TRUE(HasWarning(capture, "settings.json.unreadable-3"));
    }
    EXPECT_EQ(ReadFile(temp / "settings.json.unreadable-1"), "first");
    EXPECT_EQ(ReadFile(temp / "settings.json.unreadable-2"), "second");
    EXPECT_EQ(ReadFile(temp / "settings.json.unreadable-3"), "third, also broken");
}

TEST(SettingsStoreTest, FolderInPlaceOfTheFileIsLeftAlone) {
    TempFolder temp;
    fs::create_directories(temp / "settings.json" / "inside");
    LogCapture capture;
    SettingsStore store(temp / "settings.json");
    EXPECT_TRUE(HasWarning(capture, "not a regular file"));
    EXPECT_TRUE(fs::exists(temp / "settings.json" / "inside"));
    // Setting aside is for unreadable files only. A folder of that name may hold someone's data,
    // so it is neither renamed nor emptied.
    EXPECT_FALSE(fs::exists(temp / "settings.json.unreadable-1"));
}

TEST(SettingsStoreTest, TextThatIsNotUtf8StillSaves) {
    TempFolder temp;
    const fs::path file = temp / "settings.json";
    SettingsStore store(file);
    // The literal is split before "b" because b is a hex digit: written together, \xfeb would be
    // read as one escape that is out of range.
    store.SetString("bad",
                    "a\xff\xfe"
                    "b");
    store.SetFloat("highScore", 3.25f);
    ASSERT_TRUE(store.Save());
    SettingsStore reloaded(file);
    EXPECT_EQ(reloaded.GetFloat("highScore"), 3.25f);
    // Each invalid byte turns into the three bytes of U+FFFD, so the 4 bytes stored come back as 1
    // + 3 + 3 + 1 = 8. The valid float beside them is unaffected.
    EXPECT_EQ(reloaded.GetString("bad"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");  // U+FFFD twice
}

TEST(SettingsStoreTest, SharedStoreLivesInTheDataFolderAndReopensLikeARelaunch) {
    TempFolder temp;
    // Must come before the reopen, which is when the shared store picks up its path. Declared
    // after `temp`, it is also undone first, so the variable never names a folder already removed.
    test::EnvOverride dataDir("SKIDWAY_DATA_DIR", (temp / "data").string());
    SettingsStore::ReopenShared();  // an earlier test may have opened it elsewhere

    SettingsStore& shared = SettingsStore::Shared();
    EXPECT_EQ(&SettingsStore::Shared(), &shared);
    EXPECT_EQ(shared.File(), temp / "data" / "settings.json");
    shared.SetFloat("highScore", 40.7f);
    ASSERT_TRUE(shared.Save());
    shared.SetInt("appRated", 1);  // lost: never saved

    SettingsStore::ReopenShared();
    // Reopening reloads the same object in place, so code that kept a reference from before sees
    // the reloaded values.
    EXPECT_EQ(&SettingsStore::Shared(), &shared);  // references stay valid
    EXPECT_EQ(shared.GetFloat("highScore"), 40.7f);
    EXPECT_FALSE(shared.HasKey("appRated"));
    // An independent store on the path from PersistentDataPath finds the score, which proves it
    // reached the disk and is not just remembered by the shared object.
    EXPECT_EQ(SettingsStore(PersistentDataPath() / "settings.json").GetFloat("highScore"), 40.7f);
}

}  // namespace
}  // namespace engine
