// Buying a car: the coins and the unlock flag change together in memory and in the purchases
// file, also when the process is killed in the middle of the purchase.
#include "game/garage/CarPurchase.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "game/progression/PurchaseSaver.h"
#include "tests/mobile/save/SaveRecord.h"
#include "tests/support/DataDir.h"

namespace {

using MobileGameSystems::Purchasing::BoolPurchaseObject;
using MobileGameSystems::Purchasing::CurrencyPurchaseObject;

// The wallet and one car's flag, saved by the game's saver into the "purchases" file.
struct Holdings {
    CurrencyPurchaseObject coins;
    BoolPurchaseObject owned;
    engine::Scene scene;

    // `beforeSaver` runs on every save request ahead of the saver's write; `afterSaver` after.
    explicit Holdings(std::function<void()> beforeSaver = {},
                      std::function<void()> afterSaver = {}) {
        coins.SetName("Coins");
        owned.SetName("Car/Test Owned");
        if (beforeSaver) coins.OnSaveObject.Subscribe(std::move(beforeSaver));
        scene.BeginLoad();  // the saver is made whole before it is created
        auto& saver = scene.CreateObject("Saver").AddComponent<PurchaseSaver>();
        saver.objects = {&coins, &owned};
        scene.EndLoad();
        if (afterSaver) coins.OnSaveObject.Subscribe(std::move(afterSaver));
    }
    std::pair<int32_t, bool> State() const { return {coins.Count(), owned.Unlocked()}; }
};

// What the purchases file holds, read by a fresh launch.
std::pair<int32_t, bool> OnDisk() {
    engine::BackgroundFileWriter::Shared().Flush();
    return Holdings().State();
}

class CarPurchaseTest : public ::testing::Test {
protected:
    void Give(int32_t coins, bool owned) {
        Holdings h;
        h.owned.LoadSaveData(owned ? "True" : "False");
        h.coins.SetCount(coins);  // saves both
        engine::BackgroundFileWriter::Shared().Flush();
    }

    test::ScopedDataDir data;
    test::DeviceIdOverride device{"car-purchase-test"};
};

TEST_F(CarPurchaseTest, BuysWithEnoughCoinsOnlyAndSavesCoinsAndCarTogether) {
    struct Case {
        const char* what;
        int32_t coins;
        bool owned;
        int32_t price;
        BuyResult result;
        std::pair<int32_t, bool> after;
    };
    const Case cases[] = {
        {"enough", 500, false, 400, BuyResult::Bought, {100, true}},
        {"exactly enough", 400, false, 400, BuyResult::Bought, {0, true}},
        {"a free car", 7, false, 0, BuyResult::Bought, {7, true}},
        {"one coin short", 399, false, 400, BuyResult::NotEnoughCoins, {399, false}},
        {"owned already", 1000, true, 400, BuyResult::AlreadyOwned, {1000, true}},
        {"a negative price", 100, false, -5, BuyResult::NotEnoughCoins, {100, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Give(c.coins, c.owned);
        Holdings h;
        ASSERT_EQ(h.State(), std::make_pair(c.coins, c.owned));
        EXPECT_EQ(BuyCar(h.coins, h.owned, c.price), c.result);
        EXPECT_EQ(h.State(), c.after);
        EXPECT_EQ(OnDisk(), c.after);
    }
}

// The child buys a 400-coin car with 500 coins and is killed at `when`; what the next launch
// finds.
enum class KillAt { FirstSaveRequest, SaveQueued, SaveOnDisk };

std::pair<int32_t, bool> KilledWhileBuying(KillAt when) {
    const pid_t child = ::fork();
    if (child == 0) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        auto die = [] { ::kill(::getpid(), SIGKILL); };
        auto flushThenDie = [die] {
            engine::BackgroundFileWriter::Shared().Flush();
            die();
        };
        Holdings h(when == KillAt::FirstSaveRequest ? std::function<void()>(die) : nullptr,
                   when == KillAt::SaveQueued   ? std::function<void()>(die)
                   : when == KillAt::SaveOnDisk ? std::function<void()>(flushThenDie)
                                                : nullptr);
        BuyCar(h.coins, h.owned, 400);
        ::_exit(0);  // not reached: every kill point is on the purchase's way
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child was not killed during the purchase";
    return OnDisk();
}

TEST_F(CarPurchaseTest, AKillInTheMiddleNeverGivesTheCarFreeNorTakesCoinsForNothing) {
    if (std::getenv("SKIDWAY_EMULATED"))
        GTEST_SKIP() << "qemu-user cannot fork a process whose writer thread runs (the child "
                        "dies on an assertion of the emulator's, not of the kill)";
    const std::pair<int32_t, bool> before{500, false}, bought{100, true};
    Give(500, false);
    EXPECT_EQ(KilledWhileBuying(KillAt::FirstSaveRequest), before) << "nothing written yet";
    const auto queued = KilledWhileBuying(KillAt::SaveQueued);
    EXPECT_TRUE(queued == before || queued == bought)
        << "coins " << queued.first << ", owned " << queued.second;
    Give(500, false);
    EXPECT_EQ(KilledWhileBuying(KillAt::SaveOnDisk), bought)
        << "the first write that takes the coins carries the car";
}

}  // namespace
