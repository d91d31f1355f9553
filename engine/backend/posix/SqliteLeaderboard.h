// The desktop leaderboard: boards in an SQLite database in the data folder
// ("leaderboard.db"), signed in as a local player: $SKIDWAY_PLAYER_NAME, else $USER, else
// "Player". Every query is a statement prepared once when the database opens, with bound
// parameters. The database is in write-ahead-log mode with synchronous=NORMAL: a submit's
// commit appends to the log and does not wait for the disk; the log is synced at checkpoints.
// A killed program loses nothing committed and never damages the board; a power loss may lose
// the last few submits (never the board): for a local score board that is the right trade
// against a disk wait at every run's end.
//
//   engine::SqliteLeaderboard boards(folder / "leaderboard.db", "Ada");
//
// Table: scores(board TEXT, player TEXT, score INTEGER, reached_ms INTEGER) with one row per
// board and player; a submit keeps the higher score (and the time it was first reached).
// A database file that SQLite cannot read, or whose integrity check fails, is logged as a
// warning and kept aside as `<file>.damaged-<N>` (with its log); the service starts a fresh
// board.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Leaderboard.h"

struct sqlite3;

namespace engine {

class SqliteLeaderboard : public LeaderboardService {
public:
    SqliteLeaderboard(std::filesystem::path file, std::string playerName);
    ~SqliteLeaderboard() override;
    SqliteLeaderboard(const SqliteLeaderboard&) = delete;
    SqliteLeaderboard& operator=(const SqliteLeaderboard&) = delete;

    // The desktop's local player name (see above).
    static std::string LocalPlayerName();

    void SignInSilently(std::function<void(bool success)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string PlayerName() const override { return signedIn_ ? playerName_ : std::string(); }
    void SubmitScore(std::string_view board, std::int64_t score,
                     std::function<void(bool success)> done) override;
    void LoadScores(std::string_view board, int topCount,
                    std::function<void(const LeaderboardPage& page)> done) override;
    void RemoveBoards(std::string_view from, std::string_view before) override;

    bool IsOpen() const { return db_ != nullptr; }

private:
    class Statement;

    bool Open(std::string& error);
    void Close();
    bool Submit(std::string_view board, std::int64_t score);
    // Fills `page` (its buffers are reused).
    void Load(std::string_view board, int topCount, LeaderboardPage& page);

    std::filesystem::path file_;
    std::string playerName_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> upsert_, mine_, top_, remove_;
    LeaderboardPage page_;  // handed to LoadScores' callback; kept for its buffers
    bool loading_ = false;
    bool signedIn_ = false;
};

}  // namespace engine
