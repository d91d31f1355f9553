#include <gtest/gtest.h>

#include "TestQuest.h"
#include "engine/core/Scene.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "mobile/quests/CurrentQuestSelector.h"
#include "mobile/quests/QuestManager.h"
#include "mobile/save/DataSaveLoad.h"
#include "tests/mobile/save/SaveRecord.h"
#include "tests/support/DataDir.h"
#include "tests/support/FakeNtpServer.h"

namespace MobileGameSystems::Quests {
namespace {

using engine::DateTime;
// Half an hour before midnight UTC: a start a few seconds later is still on the same day, while
// adding 3600 seconds gives 00:30 on the next.
const DateTime kDay = *DateTime::FromDate(2030, 6, 1, 23, 30, 0, 0, engine::DateTimeKind::Utc);

class QuestSelectionTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    // Save files are scrambled with a key taken from the device id, so the id has to stay the same
    // for a later start to read an earlier start's save.
    test::DeviceIdOverride device{"quest-device"};
    test::FakeNtpServer server{kDay};
    QuestList& pool = engine::Resources::CreateInstance<QuestList>("pool");

    void SetUp() override {
        // Five templates leave two spare once three are chosen, so the next day's pick can differ
        // from the quest just claimed.
        for (const char* name : {"A", "B", "C", "D", "E"})
            pool.Add(&test::MakeQuest(name, 3));
    }

    // One scene start: a fresh current list, the selector's first frame, a manager.
    struct Start {
        // Destroyed with the Start, so the closing brace of a block ends that launch before the
        // next one begins.
        engine::Scene scene;
        SaveableQuestList& current = engine::Resources::CreateInstance<SaveableQuestList>("cur");
        CurrentQuestSelector* selector;
        QuestManager* manager;
        Start(QuestList& pool, int maxQuests, bool duplicates) {
            current.saveFileName = "quests";
            LiveOps::ReceiveDateTime::Reset();  // a new launch asks the server again
            auto& o = scene.CreateObject("Quests");
            o.SetActive(false);  // enabled once its fields are set
            manager = &o.AddComponent<QuestManager>();
            manager->currentQuests = &current;
            selector = &o.AddComponent<CurrentQuestSelector>();
            selector->currentQuests = &current;
            selector->availableQuests = &pool;
            selector->maxQuests = maxQuests;
            selector->allowDuplicateQuests = duplicates;
            o.SetActive(true);
            scene.RunFrame(0.016f);
        }
        std::vector<std::string> Names() {
            std::vector<std::string> names;
            for (Quest* q : current)
                names.push_back(q->Name());
            return names;
        }
    };
};

TEST_F(QuestSelectionTest, FirstStartPicksThenTheSameDayKeepsThenTheNextDayReplacesClaimed) {
    // Makes the picks repeatable. The checks compare against whatever names came out and do not
    // depend on this seed.
    engine::Random::Seed(5);
    std::vector<std::string> first;
    {
        engine::LogCapture log;
        Start start(pool, 3, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Selecting 3 new quests"));
        first = start.Names();
        ASSERT_EQ(first.size(), 3u);
        EXPECT_NE(first[0], first[1]);
        EXPECT_NE(first[1], first[2]);
        EXPECT_NE(first[0], first[2]);
        // The stored day comes from the fake server and not from the machine's own clock.
        EXPECT_EQ(start.current.LastQuestUpdate.Date(), kDay.Date());
        for (Quest* q : start.current) {
            EXPECT_TRUE(q->Initialised());
            EXPECT_EQ(dynamic_cast<test::TestQuest*>(q)->enabled, 1);  // the manager enabled it
        }
        // The three quests leave this start in different states: claimed at 3 of 3, open at 1 of
        // 3, and untouched. The partial progress is made before the claim, so the save made by the
        // claim already carries it.
        start.current[0]->ProgressQuest(3);
        start.current[1]->ProgressQuest(1);
        EXPECT_TRUE(start.current[0]->Claim());  // saves at once
        EXPECT_EQ(pool[0]->Progress(), 0);       // templates are never touched
    }
    {
        engine::LogCapture log;
        Start start(pool, 3, false);  // 23:30 + a few seconds: the same UTC day
        EXPECT_FALSE(log.ContainsText("Selecting"));
        EXPECT_EQ(start.Names(), first);
        EXPECT_TRUE(start.current[0]->Claimed());
        EXPECT_EQ(start.current[1]->Progress(), 1);
    }
    // Only the claimed quest loses its place on the new day: 3 wanted less 2 kept gives 1 new. The
    // unfinished quests stay, and their names are counted rather than compared by position.
    server.SetTime(kDay.AddSeconds(3600));  // past midnight UTC
    engine::LogCapture log;
    Start start(pool, 3, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Selecting 1 new quests"));
    const auto names = start.Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::count(names.begin(), names.end(), first[0]), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), first[1]), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), first[2]), 1);
}

TEST_F(QuestSelectionTest, TargetsPoolLimitsDuplicatesAndDroppedTemplates) {
    QuestList& small = engine::Resources::CreateInstance<QuestList>("small");
    small.Add(&test::MakeQuest("X", 1));
    small.Add(&test::MakeQuest("Y", 1));
    {
        Start start(small, 3, false);
        EXPECT_EQ(start.current.Count(), 2);  // only two templates
        for (Quest* q : start.current) {
            q->Complete();
            q->Claim();
        }
    }
    // Duplicates allowed, claimed ones stay, on a later day: nothing removed, 1 new (target 3).
    server.SetTime(kDay.AddDays(2));
    {
        engine::LogCapture log;
        Start start(small, 3, true);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Selecting 1 new quests"));
        // The pool holds only X and Y, both already in the list, so the third quest has to be a
        // second copy of one of them.
        EXPECT_EQ(start.current.Count(), 3);
    }
    // A template gone from the pool: its saved quest is dropped and the slot filled next day.
    QuestList& other = engine::Resources::CreateInstance<QuestList>("other");
    other.Add(&test::MakeQuest("Z", 1));
    server.SetTime(kDay.AddDays(2));
    {
        Start start(other, 3, false);  // same day: no refresh, the X/Y entries are dropped
        // Z is on offer, yet the emptied places stay empty because picking waits for a new day.
        EXPECT_EQ(start.current.Count(), 0);
    }
    // An empty pool with duplicates allowed: nothing to pick, reported, no crash.
    QuestList& empty = engine::Resources::CreateInstance<QuestList>("empty");
    server.SetTime(kDay.AddDays(3));
    engine::LogCapture log;
    Start start(empty, 2, true);
    EXPECT_EQ(start.current.Count(), 0);
    EXPECT_TRUE(log.ContainsText("no quest left to select"));
}

TEST_F(QuestSelectionTest, AnOutOfRangeRefreshTimeRefreshes) {
    SaveableQuestList::SavedQuestsData record;
    // A is unclaimed and still in the pool, so it keeps its place and 3 wanted less 1 kept gives 2
    // new quests. A count of 3 would mean that the whole record had been thrown away because of
    // its time.
    record.savedQuestData.push_back({"A", 1, false, ""});
    record.lastQuestTime = INT64_MAX;  // beyond year 9999: read as "never refreshed"
    DataSaveLoad::SaveObject("quests", record, false);
    engine::LogCapture log;
    Start start(pool, 3, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Selecting 2 new quests"));
}

// The device clock was once set forward and a refresh saved then: a stored time more than a day
// ahead is a clock fault and refreshes now; one within the day (a time zone, a slow clock) not.
TEST_F(QuestSelectionTest, ARefreshTimeMoreThanADayAheadIsAClockFault) {
    struct Case {
        int64_t aheadTicks;
        bool refreshes;
    };
    for (const Case c : {Case{30 * DateTime::kTicksPerDay, true},
                         Case{DateTime::kTicksPerDay + DateTime::kTicksPerSecond, true},
                         Case{DateTime::kTicksPerDay / 2, false}}) {
        SCOPED_TRACE(c.aheadTicks);
        SaveableQuestList::SavedQuestsData record;
        record.savedQuestData.push_back({"A", 1, true, ""});
        record.lastQuestTime = kDay.Ticks() + c.aheadTicks;
        DataSaveLoad::SaveObject("quests", record, false);
        engine::BackgroundFileWriter::Shared().Flush();
        engine::LogCapture log;
        Start start(pool, 3, false);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Selecting 3 new quests"), c.refreshes);
        EXPECT_EQ(log.ContainsText("taking it for a clock fault"), c.refreshes);
    }
}

TEST_F(QuestSelectionTest, TheManagerFollowsTheListAndSavesOnClaim) {
    Start start(pool, 2, false);
    // TestQuest counts Enable up and Disable down, so 0 after the removal means that the two calls
    // balance. The pointer is taken first because the list no longer leads to the quest
    // afterwards.
    auto* kept = dynamic_cast<test::TestQuest*>(start.current[0]);
    start.current.RemoveAt(0);
    EXPECT_EQ(kept->enabled, 0);
    start.manager->SetEnabled(false);
    for (Quest* q : start.current)
        EXPECT_EQ(dynamic_cast<test::TestQuest*>(q)->enabled, 0);
    start.manager->SetEnabled(true);
    // Two quests were picked and one removed, so index 0 is the only one left and ClaimQuests has
    // exactly one quest to claim.
    start.current[0]->Complete();
    engine::BackgroundFileWriter::Shared().Flush();  // the earlier saves' outcomes go first
    // Starts after the flush so that only messages caused by ClaimQuests are counted.
    engine::LogCapture log;
    start.manager->ClaimQuests();
    engine::BackgroundFileWriter::Shared().Flush();  // delivers the saves' outcomes
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Saved Local File: quests"), 2);  // claim + end
}

}  // namespace
}  // namespace MobileGameSystems::Quests
