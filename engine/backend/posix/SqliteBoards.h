// SqliteBoards: one connection to the leaderboard database, for the one thread that uses it
// (SqliteLeaderboard's worker). Every query is a statement prepared once when the database
// opens, with bound parameters; the schema and the write-ahead-log choice are described in
// SqliteLeaderboard.h.
//
//   SqliteBoards boards(file);
//   std::vector<std::string> warnings;
//   if (boards.Open(warnings) == SqliteBoards::Outcome::Busy) { /* try again later */ }
//   boards.Submit("high_scores", "Ada", 812, nowMs, error);
//
// Only a file that SQLite reports as corrupt or not a database (or whose integrity check fails)
// is kept aside as `<file>.damaged-<N>`, with its log; a busy or locked one is left alone, and
// the caller tries again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Leaderboard.h"

struct sqlite3;

namespace engine {

class SqliteBoards {
public:
    enum class Outcome { Ok, Busy, Failed };

    explicit SqliteBoards(std::filesystem::path file);
    ~SqliteBoards();
    SqliteBoards(const SqliteBoards&) = delete;
    SqliteBoards& operator=(const SqliteBoards&) = delete;

    // Opens the database (a damaged one is kept aside and a fresh one made); what the log
    // should say is added to `warnings`.
    Outcome Open(std::vector<std::string>& warnings);
    bool IsOpen() const { return db_ != nullptr; }
    // How long a statement waits for another connection's lock (1 s unless told; 0 when the
    // service closes and every request left gets one try).
    void SetBusyTimeout(int milliseconds);
    Outcome Submit(std::string_view board, std::string_view player, std::int64_t score,
                   std::int64_t reachedMs, std::string& error);
    // Drops the boards whose id sorts in [from, before).
    Outcome Remove(std::string_view from, std::string_view before, std::string& error);
    // Fills `page` (its buffers are reused).
    Outcome Load(std::string_view board, std::string_view player, int topCount,
                 LeaderboardPage& page, std::string& error);

private:
    class Statement;

    // SQLITE_OK, or the primary result code of what failed (with the message in `error`).
    int OpenOnce(std::string& error);
    void Close();
    Outcome Failure(std::string& error) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    int busyTimeoutMs_;
    std::unique_ptr<Statement> upsert_, mine_, top_, remove_;
};

}  // namespace engine
