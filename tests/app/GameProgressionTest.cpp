// Coins and quests across relaunches of the real game scene, on a network day that the test
// sets through a time server on loopback.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/progression/CoinWallet.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "mobile/purchasing/CurrencyDisplay.h"
#include "mobile/quests/CurrentQuestSelector.h"
#include "mobile/quests/QuestDisplay.h"
#include "tests/mobile/save/SaveRecord.h"
#include "tests/support/DataDir.h"
#include "tests/support/FakeNtpServer.h"

namespace {

using MobileGameSystems::Purchasing::CurrencyDisplay;
using MobileGameSystems::Quests::Quest;
using MobileGameSystems::Quests::QuestDisplay;
using MobileGameSystems::Quests::SaveableQuestList;

const engine::DateTime kDay =
    *engine::DateTime::FromDate(2031, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc);

// A quest's state copied by value, so it can still be compared once the launch it came from is
// gone. Equality needs all three fields to match.
struct QuestState {
    std::string name;
    int32_t progress;
    bool claimed;
    bool operator==(const QuestState&) const = default;
};

// One launch of the game: the scene built and its first frames run.
class Launch {
public:
    // The settings store, the received date and the input are static and would carry over from an
    // earlier launch in the same process, so they are renewed before the app is built.
    Launch() {
        engine::SettingsStore::ReopenShared();
        MobileGameSystems::LiveOps::ReceiveDateTime::Reset();
        engine::InputSystem::Reset();
        AppOptions options;
        options.headless = true;
        options.seed = 3;
        options.fixedDt = true;
        app_ = std::make_unique<GameApp>(options);
        app_->RunHeadless(2);
    }
    // This body runs before app_ is destroyed, so no key is still held while the scene goes down.
    ~Launch() { engine::InputSystem::Reset(); }

    GameApp& app() { return *app_; }
    SaveableQuestList& quests() { return *currentQuests(); }
    int32_t Coins() { return wallet()->coins->Count(); }
    std::string WalletText() {
        return app_->scene()
            .FindComponent<CurrencyDisplay>(true)
            ->GetComponent<engine::Text>()
            ->text;
    }
    // The copies keep the list's order, so comparing two results also compares the order of the
    // quests.
    std::vector<QuestState> States() {
        std::vector<QuestState> out;
        for (Quest* q : quests())
            out.push_back({q->Name(), q->Progress(), q->Claimed()});
        return out;
    }
    // One run: coins picked up on the way, the distance driven, the crash, the reset.
    void PlayRun(int coins, float metres) {
        GameManager::Instance->PlayGame();
        app_->RunHeadless(5);
        auto* coin = app_->scene().FindComponent<Collectable>(true);
        // A failed assertion here returns from PlayRun alone; the calling test goes on.
        ASSERT_NE(coin, nullptr);
        for (int i = 0; i < coins; ++i)
            CollectableCollisionBehavior::OnCollisionEvent.Raise(*coin);
        // No frame runs between this line and EndGame, so the run ends with exactly the given
        // distance, whatever the car drove in the frames before.
        ScoreTracker::Instance->currentScore = metres;
        GameManager::Instance->EndGame();
        app_->RunHeadless(5);
        GameManager::Instance->ResetGame();
        app_->RunHeadless(5);
    }
    // Presses the claim button of the card that shows `quest`.
    bool ClaimOnPanel(Quest* quest) {
        // Cards are matched by the quest's address, inactive ones included. The result is read
        // back from the quest after the press, and is false when no card shows it.
        std::vector<QuestDisplay*> cards;
        app_->scene().FindComponents(cards, true);
        for (QuestDisplay* card : cards) {
            if (card->CurrentQuest() == quest) {
                card->ClaimQuest();
                return quest->Claimed();
            }
        }
        return false;
    }

private:
    CoinWallet* wallet() { return app_->scene().FindComponent<CoinWallet>(); }
    SaveableQuestList* currentQuests() {
        auto* selector =
            app_->scene().FindComponent<MobileGameSystems::Quests::CurrentQuestSelector>();
        return selector->currentQuests.Get();
    }
    std::unique_ptr<GameApp> app_;
};

// The data folder, the device id and the time server are in place before a test body makes its
// first Launch, and they outlast every Launch declared in that body.
class GameProgressionTest : public ::testing::Test {
protected:
    test::ScopedDataDir data;
    test::DeviceIdOverride device{"game-test-device"};
    test::FakeNtpServer server{kDay};
};

TEST_F(GameProgressionTest, CoinsAndQuestsSurviveARelaunch) {
    std::vector<QuestState> before;
    int32_t coins = 0;
    {
        // The inner scope ends this launch before the next one starts, so what the second one
        // shows has to come from the saved files.
        Launch game;
        ASSERT_EQ(game.quests().Count(), 3);
        EXPECT_EQ(game.Coins(), 0);
        for (int run = 0; run < 3; ++run)
            game.PlayRun(14, 450.0f);
        EXPECT_EQ(game.Coins(), 42);  // paid in at each run's end
        // Three runs of 14 coins and 450 m complete every quest of the pool but "Play8".
        Quest* done = nullptr;
        for (Quest* q : game.quests()) {
            // The first completed quest in list order is taken; later ones stay completed but
            // unclaimed.
            if (q->Completed() && !done) done = q;
        }
        ASSERT_NE(done, nullptr) << "no quest completed";
        ASSERT_TRUE(game.ClaimOnPanel(done));
        // The reward goes into the same wallet as the coins of the runs: 3 x 14 = 42, plus the
        // quest's own quantity.
        EXPECT_EQ(game.Coins(), 42 + done->rewardQuantity);
        EXPECT_EQ(game.WalletText(), "Coins: " + std::to_string(game.Coins()));
        coins = game.Coins();
        // Taken after the claim, so the claimed flag is part of what the relaunch must restore.
        before = game.States();
    }
    Launch again;
    EXPECT_EQ(again.Coins(), coins);
    EXPECT_EQ(again.States(), before);  // the same day: no refresh
    EXPECT_EQ(again.WalletText(), "Coins: " + std::to_string(coins));
}

TEST_F(GameProgressionTest, ANewNetworkDayReplacesOnlyTheClaimedQuest) {
    std::vector<QuestState> before;
    {
        Launch game;
        for (int run = 0; run < 3; ++run)
            game.PlayRun(14, 450.0f);
        Quest* done = nullptr;
        for (Quest* q : game.quests()) {
            if (q->Completed() && !done) done = q;
        }
        ASSERT_NE(done, nullptr);
        ASSERT_TRUE(game.ClaimOnPanel(done));
        // Progress since the claim reaches the file with the claim's save.
        before = game.States();
    }
    // Moved before the next Launch is built, because that constructor drops the received date and
    // runs the first frames. The server now says 09:00 on 11 March instead of 10 March.
    server.SetTime(kDay.AddDays(1));
    Launch nextDay;
    const std::vector<QuestState> after = nextDay.States();
    ASSERT_EQ(after.size(), 3u);
    int kept = 0;
    for (const QuestState& old : before) {
        // The match covers progress and the claimed flag too. A kept quest must come back with the
        // same progress, and a claimed one counts as gone even if a quest of its name is drawn
        // again unclaimed.
        const bool present = std::find(after.begin(), after.end(), old) != after.end();
        if (old.claimed) {
            EXPECT_FALSE(present) << old.name << " was claimed and should be gone";
        } else {
            EXPECT_TRUE(present) << old.name << " should be kept with its progress";
            kept += present;
        }
    }
    // One of the three quests was claimed, so two must remain.
    EXPECT_EQ(kept, 2);
    for (const QuestState& now : after)
        EXPECT_FALSE(now.claimed);
}

// Progress with no claim reaches the file at each run's end: the runs of one launch add to those
// of the next, and a kill right after a run loses nothing of it.
TEST_F(GameProgressionTest, QuestProgressSurvivesARelaunchAndAKillAfterARunEnd) {
    std::vector<QuestState> before;
    {
        Launch game;
        game.PlayRun(2, 30.0f);
        game.PlayRun(1, 20.0f);
        before = game.States();
        // With a claim among them, the claim's own save could hide a missing save at the run's
        // end.
        for (const QuestState& q : before)
            ASSERT_FALSE(q.claimed);
    }
    ASSERT_GT(before[0].progress + before[1].progress + before[2].progress, 0);
    {
        Launch again;
        EXPECT_EQ(again.States(), before);
    }
    if (std::getenv("SKIDWAY_EMULATED"))
        GTEST_SKIP() << "the relaunch is checked; qemu-user cannot fork a process whose writer "
                        "thread runs (the child dies on an assertion of the emulator's)";
    // A forked child gets only the calling thread. Emptying the writer's queue first keeps this
    // process's pending writes from being copied into the child.
    engine::BackgroundFileWriter::Shared().Flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        Launch game;
        game.PlayRun(3, 40.0f);
        engine::BackgroundFileWriter::Shared().Flush();  // the run end's save on disk, no more
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    Launch afterKill;
    // The sums are compared rather than the single quests, as how much a run adds depends on which
    // quests are current.
    int total = 0, totalBefore = 0;
    for (const QuestState& q : afterKill.States())
        total += q.progress;
    for (const QuestState& q : before)
        totalBefore += q.progress;
    EXPECT_GT(total, totalBefore) << "the killed launch's run is lost";
}

// The wallet and the quests are assets, which outlive a scene: a launch on another player's
// (empty) data folder starts from nothing, not from what the last launch held.
TEST_F(GameProgressionTest, ALaunchOnAnEmptyDataFolderStartsFromNothing) {
    {
        Launch game;
        game.PlayRun(14, 450.0f);
        ASSERT_EQ(game.Coins(), 14);
        ASSERT_GT(game.quests()[0]->Progress() + game.quests()[1]->Progress() +
                      game.quests()[2]->Progress(),
                  0);
    }
    // Takes over from the fixture's folder for the rest of the test. It is declared before the
    // launch, so it is destroyed after it.
    test::ScopedDataDir otherPlayer;
    Launch fresh;
    EXPECT_EQ(fresh.Coins(), 0);
    EXPECT_EQ(fresh.WalletText(), "Coins: 0");
    ASSERT_EQ(fresh.quests().Count(), 3);
    for (const QuestState& q : fresh.States()) {
        EXPECT_EQ(q.progress, 0) << q.name;
        EXPECT_FALSE(q.claimed) << q.name;
    }
}

}  // namespace

TEST_F(GameProgressionTest, AFirstLaunchLogsNoErrorWhileADamagedSaveStillDoes) {
    // Returns the messages rather than a count, so a failed comparison prints the errors
    // themselves.
    const auto errors = [](const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : log.Entries())
            if (e.level == engine::LogLevel::Error) out.push_back(e.message);
        return out;
    };
    {
        // The capture has to exist before the launch, since the saves are read while the launch is
        // being constructed.
        engine::LogCapture log;
        Launch first;
        EXPECT_EQ(errors(log), std::vector<std::string>{}) << "no file yet is no error";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No file purchases yet"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No file quests yet"));
    }
    // A save of the first launch still waiting in the queue could otherwise overwrite the damaged
    // file written next.
    engine::BackgroundFileWriter::Shared().Flush();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next launch reads it.
    std::ofstream(data.Path() / "purchases", std::ios::trunc) << "not a save";
    engine::LogCapture log;
    Launch damaged;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to read file purchases"));
    // One damaged file must not spoil the reading of the other.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Failed to read file quests"));
}
