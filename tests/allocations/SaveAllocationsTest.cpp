// A save at a run's end is made on the frame thread: once its buffers have grown to the record's
// size, making it again allocates nothing there (the writer thread does the file's work).
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "game/progression/PurchaseSaver.h"
#include "mobile/quests/SaveableQuestList.h"
#include "mobile/save/DataSaveLoad.h"
#include "tests/allocations/AllocationTrace.h"
#include "tests/allocations/Counting.h"
#include "tests/support/DataDir.h"

namespace {

using MobileGameSystems::DataSaveLoad;
using MobileGameSystems::Purchasing::BoolPurchaseObject;
using MobileGameSystems::Purchasing::CurrencyPurchaseObject;

template <class Record>
long long AllocationsOfASave(const char* file, const Record& record) {
    auto& writer = engine::BackgroundFileWriter::Shared();
    // The first saves grow the buffers and learn the file's save number; later ones find the
    // writer holding the last one's contents or done with them.
    for (int i = 0; i < 3; ++i) {
        DataSaveLoad::SaveObject(file, record, false);
        if (i == 1) writer.Flush();
    }
    test::AllocationTrace trace;
    const long long before = test::ThisThreadAllocations();
    DataSaveLoad::SaveObject(file, record, false);
    const long long made = test::ThisThreadAllocations() - before;
    writer.Flush();
    return made;
}

TEST(SaveAllocations, ASaveOfARecordNoLargerThanTheLastAllocatesNothing) {
    test::ScopedDataDir dir;
    PurchaseSaver::Record purchases;
    purchases.objects = {{"Coins", "{\"amount\":1234,\"spent\":56789,\"bought\":[\"blue\"]}"}};
    EXPECT_EQ(AllocationsOfASave("purchases", purchases), 0) << "the purchases";

    MobileGameSystems::Quests::SaveableQuestList::SavedQuestsData quests;
    quests.lastQuestTime = 638712345678901234;
    quests.savedQuestData.resize(3);
    for (auto& quest : quests.savedQuestData)
        quest.name = "Collect a long run of coins in one run";
    EXPECT_EQ(AllocationsOfASave("quests", quests), 0) << "the quests";
}

// The game's savers keep their records: the wallet's first save, at the first run's end of a
// fresh launch (read at load, its file not there yet), and a later save of the quests build none.
TEST(SaveAllocations, TheGamesSaversKeepTheirRecords) {
    test::ScopedDataDir dir;
    auto& writer = engine::BackgroundFileWriter::Shared();
    CurrencyPurchaseObject coins;
    BoolPurchaseObject car;
    coins.SetName("Coins");
    car.SetName("Car/Sunset Roadster Owned");  // past the short-string room
    engine::Scene scene;
    scene.BeginLoad();
    auto& saver = scene.CreateObject("Saver").AddComponent<PurchaseSaver>();
    saver.objects = {&coins, &car};
    scene.EndLoad();

    test::AllocationTrace trace;
    long long before = test::ThisThreadAllocations();
    coins.Add(12);  // saves the wallet
    EXPECT_EQ(test::ThisThreadAllocations() - before, 0) << "the first save of the wallet";
    writer.Flush();

    MobileGameSystems::Quests::SaveableQuestList quests;
    quests.saveFileName = "quests";
    quests.SaveQuests();
    writer.Flush();
    before = test::ThisThreadAllocations();
    quests.SaveQuests();
    EXPECT_EQ(test::ThisThreadAllocations() - before, 0) << "a later save of the quests";
    writer.Flush();
}

}  // namespace
