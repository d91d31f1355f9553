/*
 * Tests the SQLite leaderboard on a real database file. Requests made after signing in are
 * answered through callbacks when the caller runs Deliver or Settle, or at the latest when the
 * board closes, so the helpers sign in, ask and settle before they look at a result. They open a
 * new board object for each call, which makes the file the only thing that carries scores from one
 * step to the next. The later cases damage the file or lock it from a second connection.
 */
#include "engine/backend/posix/SqliteLeaderboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

class SqliteLeaderboardTest : public ::testing::Test {
protected:
    // Submission times come from this clock, which moves only when SubmitAs advances it, so their
    // order is the same in every run.
    SqliteLeaderboardTest() { WallClock::Set(FromUnixMilliseconds(1'700'000'000'000)); }
    ~SqliteLeaderboardTest() override { WallClock::Reset(); }

    // Signs `player` in on the test's database and submits `score`; the submit's result.
    bool SubmitAs(const std::string& player, std::int64_t score, const std::string& board = "b") {
        SqliteLeaderboard boards(file, player);
        boards.SignInSilently(nullptr);
        bool result = false;
        int calls = 0;
        boards.SubmitScore(board, score, [&](bool ok) {
            result = ok;
            ++calls;
        });
        // Waits for the request and runs its callback. This has to happen before the function
        // returns, because the callback writes to locals by reference.
        boards.Settle();
        EXPECT_EQ(calls, 1);
        // Gives every submission its own time, so that tied scores have a definite order.
        WallClock::Advance(1s);
        return result;
    }
    LeaderboardPage LoadAs(const std::string& player, int top, const std::string& board = "b") {
        // The player named here decides whose entry comes back as localPlayer; the top list covers
        // everyone on the board.
        SqliteLeaderboard boards(file, player);
        boards.SignInSilently(nullptr);
        LeaderboardPage page;
        int calls = 0;
        boards.LoadScores(board, top, [&](const LeaderboardPage& p) {
            page = p;
            ++calls;
        });
        boards.Settle();
        EXPECT_EQ(calls, 1);
        return page;
    }
    static std::vector<std::string> Rows(const LeaderboardPage& page) {
        std::vector<std::string> rows;
        for (const auto& e : page.top)
            rows.push_back(std::to_string(e.rank) + " " + e.player + " " + std::to_string(e.score));
        return rows;
    }

    // A second connection holding the whole board, as another program would; null if it
    // could not.
    sqlite3* HoldBoard() const {
        sqlite3* other = nullptr;
        if (sqlite3_open(file.c_str(), &other) != SQLITE_OK ||
            sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                         " UPDATE scores SET score = score;",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a connection even when opening fails, and it must be
            // closed; closing a null one does nothing. On success the caller owns the connection
            // and gives it to Release.
            sqlite3_close(other);
            return nullptr;
        }
        return other;
    }
    // The commit alone would not free the file, because a connection in exclusive locking mode
    // keeps its lock after the transaction. Closing it does.
    static void Release(sqlite3* other) {
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    TempFolder folder;
    std::filesystem::path file = folder / "leaderboard.db";
};

TEST_F(SqliteLeaderboardTest, KeepsEachPlayersBestAndRanksTiesTogether) {
    EXPECT_TRUE(SubmitAs("Cy", 300));
    EXPECT_TRUE(SubmitAs("Bob", 500));
    EXPECT_TRUE(SubmitAs("Ada", 100));
    EXPECT_TRUE(SubmitAs("Ada", 300));  // equal to Cy's, but later
    // Still reports true: the submission succeeded although the stored best did not change.
    EXPECT_TRUE(SubmitAs("Ada", 200));  // lower: the best stays
    EXPECT_TRUE(SubmitAs("Dee", 900));
    EXPECT_TRUE(SubmitAs("Dee", 50, "other board"));

    LeaderboardPage page = LoadAs("Ada", 3);
    ASSERT_TRUE(page.ok);
    // Ada ties with Cy but scored later, so a list of three ends before her.
    EXPECT_THAT(Rows(page), ::testing::ElementsAre("1 Dee 900", "2 Bob 500", "3 Cy 300"));
    ASSERT_TRUE(page.localPlayer);
    EXPECT_EQ(page.localPlayer->score, 300);
    // Rank is one more than the number of higher scores. Dee's 900 and Bob's 500 are above 300, so
    // Ada and Cy both rank 3. Her own entry is filled in even though the list above left her out.
    EXPECT_EQ(page.localPlayer->rank, 3);
    EXPECT_THAT(Rows(LoadAs("Ada", 10)),
                ::testing::ElementsAre("1 Dee 900", "2 Bob 500", "3 Cy 300", "3 Ada 300"));
    EXPECT_THAT(Rows(LoadAs("Ada", 10, "other board")), ::testing::ElementsAre("1 Dee 50"));
    EXPECT_TRUE(LoadAs("Ada", 0).top.empty());
}

TEST_F(SqliteLeaderboardTest, ABoardWithoutTheLocalScoreLoadsWithoutOne) {
    SubmitAs("Bob", 500);
    LeaderboardPage page = LoadAs("Ada", 5);
    EXPECT_TRUE(page.ok);
    EXPECT_FALSE(page.localPlayer);
    EXPECT_EQ(page.top.size(), 1u);
    // A board nobody has submitted to loads as an empty success, not as a failure.
    EXPECT_TRUE(LoadAs("Ada", 5, "empty").ok);
}

TEST_F(SqliteLeaderboardTest, RemovesTheBoardsInARangeOfIdsAndNoOthers) {
    for (const char* board : {"daily-2026-11-30", "daily-2026-12-04", "daily-2026-12-05",
                              "daily-2027-01-04", "skidway_high_scores"})
        SubmitAs("Ada", 100, board);
    // The lower bound is included and the upper one is not, so 2026-12-05 itself stays. Ids
    // compare as text, which puts zero-padded dates in calendar order and skidway_high_scores
    // after the range. The temporary board ends with this statement, so the removal must be done
    // by then.
    SqliteLeaderboard(file, "Ada").RemoveBoards("daily-", "daily-2026-12-05");
    for (const char* gone : {"daily-2026-11-30", "daily-2026-12-04"})
        EXPECT_TRUE(LoadAs("Ada", 5, gone).top.empty()) << gone;
    for (const char* kept : {"daily-2026-12-05", "daily-2027-01-04", "skidway_high_scores"})
        EXPECT_EQ(LoadAs("Ada", 5, kept).top.size(), 1u) << kept;
}

TEST_F(SqliteLeaderboardTest, NothingIsReadOrWrittenBeforeSignIn) {
    SqliteLeaderboard boards(file, "Ada");
    std::vector<bool> results;
    // Without a sign-in both requests are refused at once: the callbacks have run before the calls
    // return, with no Deliver or Settle.
    boards.SubmitScore("b", 10, [&](bool ok) { results.push_back(ok); });
    boards.LoadScores("b", 5, [&](const LeaderboardPage& p) { results.push_back(p.ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_EQ(boards.PlayerName(), "");
    bool signedIn = false;
    boards.SignInSilently([&](bool ok) { signedIn = ok; });
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(boards.PlayerName(), "Ada");
}

TEST_F(SqliteLeaderboardTest, NamesThatLookLikeSqlAreStoredAsText) {
    const std::string player = "Robert'); DROP TABLE scores;--";
    // Pasted into a query, this board name would make its condition true for every row, and Eve's
    // score from board b would then show up in the first list.
    const std::string board = "b' OR '1'='1";
    EXPECT_TRUE(SubmitAs("Ada", 10, board));
    EXPECT_TRUE(SubmitAs(player, 20, board));
    EXPECT_TRUE(SubmitAs("Eve", 99, "b"));
    EXPECT_THAT(Rows(LoadAs("Ada", 5, board)),
                ::testing::ElementsAre("1 " + player + " 20", "2 Ada 10"));
    EXPECT_THAT(Rows(LoadAs("Ada", 5, "b")), ::testing::ElementsAre("1 Eve 99"));
}

TEST_F(SqliteLeaderboardTest, ADamagedFileIsKeptAsideAndAFreshBoardStarts) {
    const std::string garbage = "this is not a database, only some bytes on a disk";
    test::WriteFile(file, garbage);
    {
        // Capturing starts before the board is constructed, because the damaged file is found and
        // replaced during construction.
        LogCapture log;
        SqliteLeaderboard boards(file, "Ada");
        EXPECT_TRUE(boards.IsOpen());
        // Stops the test unless there is exactly one entry, which also keeps the indexing below
        // within bounds.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("is damaged"));
        EXPECT_THAT(log.Entries()[0].message, ::testing::HasSubstr("starting a fresh board"));
    }
    EXPECT_EQ(test::ReadFile(folder / "leaderboard.db.damaged-1"), garbage);
    EXPECT_TRUE(SubmitAs("Ada", 42));
    EXPECT_THAT(Rows(LoadAs("Ada", 5)), ::testing::ElementsAre("1 Ada 42"));
}

TEST_F(SqliteLeaderboardTest, ADatabaseWithACorruptedPageIsKeptAside) {
    // Long names fill several pages with few (slow, synced) submits.
    for (int i = 0; i < 40; ++i)
        SubmitAs(std::string(300, 'p') + std::to_string(i), i);
    // Forty names of over 300 characters come to more than 12,000 bytes, so the file must extend
    // past its second 4096-byte page.
    const auto size = std::filesystem::file_size(file);
    ASSERT_GT(size, 8192u);
    {
        // Scribble over the second page (the first holds the header and the schema).
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The noise covers bytes 4106 to 7105, all within the second page, so the file keeps its
        // length and the size check on the copy set aside still holds.
        f.seekp(4096 + 10);
        const std::string noise(3000, '\xA5');
        f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    LogCapture log;
    {
        SqliteLeaderboard boards(file, "Ada");
        EXPECT_TRUE(boards.IsOpen());
    }
    EXPECT_TRUE(log.ContainsText("is damaged"));
    EXPECT_EQ(std::filesystem::file_size(folder / "leaderboard.db.damaged-1"), size);
    EXPECT_TRUE(LoadAs("Ada", 5).top.empty());
}

// Another program holds the board for 3 s: the submit neither waits for it on the caller's
// thread nor takes the board for damaged; it lands once the lock is gone.
TEST_F(SqliteLeaderboardTest, ABoardHeldLockedIsWaitedForAndTheScoreLands) {
    // Creates the file and its scores table, which the update in HoldBoard needs.
    ASSERT_TRUE(SubmitAs("Bob", 7));
    sqlite3* other = HoldBoard();
    ASSERT_NE(other, nullptr);
    std::promise<void> release;
    // Keeps the lock for the full 3 s and then lets it go, on its own thread so that the test can
    // submit in the meantime.
    std::thread holder([&, released = release.get_future()]() mutable {
        released.wait_for(3s);
        Release(other);
    });
    LogCapture log;
    std::vector<bool> results;
    {
        SqliteLeaderboard boards(file, "Ada");
        boards.SignInSilently(nullptr);
        boards.SubmitScore("b", 42, [&](bool ok) { results.push_back(ok); });
        // Hands over only finished answers and does not wait, so with the lock still held there is
        // nothing to hear.
        boards.Deliver();
        EXPECT_TRUE(results.empty()) << "answered while the board was still held";
        // Unlike Deliver, this waits for the request, here until the holder thread has freed the
        // board.
        boards.Settle();
        EXPECT_TRUE(boards.IsOpen());
    }
    // The thread reads other by reference, so it has to finish before other is assigned again
    // below.
    holder.join();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(folder / "leaderboard.db.damaged-1"));
    EXPECT_FALSE(log.ContainsText("damaged")) << log.Entries().front().message;
    EXPECT_THAT(Rows(LoadAs("Ada", 5)), ::testing::ElementsAre("1 Ada 42", "2 Bob 7"));

    // Closing while the board is still held answers every request left, once, as failed.
    other = HoldBoard();
    ASSERT_NE(other, nullptr);
    results.clear();
    {
        // No Settle here: the destructor has to answer the five requests. The results vector is
        // declared outside the block, so it is still alive when those callbacks run.
        SqliteLeaderboard boards(file, "Ada");
        boards.SignInSilently(nullptr);
        for (int i = 0; i < 5; ++i)
            boards.SubmitScore("b", 100 + i, [&](bool ok) { results.push_back(ok); });
    }
    // Released only after the board has closed, so none of the five submissions could have reached
    // the file.
    Release(other);
    EXPECT_EQ(results, std::vector<bool>(5, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "leaderboard.db.damaged-1"));
}

}  // namespace
}  // namespace engine
