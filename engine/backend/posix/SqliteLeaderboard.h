// The desktop leaderboard: boards in an SQLite database in the data folder
// ("leaderboard.db"), signed in as a local player: $SKIDWAY_PLAYER_NAME, else $USER, else
// "Player". The database is in write-ahead-log mode with synchronous=NORMAL: a submit's
// commit appends to the log and does not wait for the disk; the log is synced at checkpoints.
// A killed program loses nothing committed and never damages the board; a power loss may lose
// the last few submits (never the board): for a local score board that is the right trade
// against a disk wait at every run's end.
//
//   engine::SqliteLeaderboard boards(folder / "leaderboard.db", "Ada");
//
// Table: scores(board TEXT, player TEXT, score INTEGER, reached_ms INTEGER) with one row per
// board and player; a submit keeps the higher score (and the time it was first reached).
//
// Submits and reads run on a worker thread of the service, in the order they were asked for, so
// a run's end never waits for the disk or for another program's lock; their callbacks run on
// the main thread in Deliver (each frame) or Settle. A board another program holds locked is
// waited for and the request tried again until it goes through (at the latest when the service
// closes, which answers what is left). Only a file SQLite reports as damaged is kept aside
// (SqliteBoards.h); the messages are logged on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Leaderboard.h"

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
    void Deliver() override;
    void Settle() override;

    // Whether the database is open, once the requests so far are answered.
    bool IsOpen();

private:
    struct Request {
        std::string board;
        std::int64_t score = 0;
        std::int64_t reachedMs = 0;
        int topCount = -1;   // < 0: a submit
        std::string before;  // a removal of the boards in [board, before) when not empty
        std::function<void(bool)> submitted;
        std::function<void(const LeaderboardPage&)> loaded;
    };

    void Work();
    // Runs `request` on the worker's connection; false when the board is busy (try again).
    bool Answer(class SqliteBoards& boards, Request& request, bool lastTry);
    void Post(std::function<void()> answer, std::vector<std::string> warnings = {});

    std::filesystem::path file_;
    std::string playerName_;
    bool signedIn_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;     // a request came, or the service closes
    std::condition_variable settled_;  // a request was answered
    std::deque<Request> requests_;     // the front one is being worked on
    std::vector<std::function<void()>> answers_;
    std::vector<std::string> warnings_;
    bool open_ = false;
    bool opened_ = false;  // the worker has tried to open once
    bool closing_ = false;
    std::thread worker_;
};

}  // namespace engine
