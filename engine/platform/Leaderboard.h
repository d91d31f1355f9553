// The leaderboard service: boards of best scores by player, with the local player's rank.
// A small interface; the desktop one keeps its boards in SQLite (SqliteLeaderboard.h) and an
// online one takes its place through LeaderboardService::SetShared (docs/leaderboard.md).
//
//   auto& boards = engine::LeaderboardService::Shared();
//   boards.SignInSilently([](bool ok) { ... });
//   boards.SubmitScore("high_scores", 812, [](bool ok) { ... });
//   boards.LoadScores("high_scores", 5, [](const engine::LeaderboardPage& page) {
//       if (page.ok && page.localPlayer) show(page.localPlayer->rank, page.top);
//   });
//
// A board keeps each player's best score. Ranks count the players with a strictly higher
// score, so equal scores share a rank; the top list orders equal scores by who reached them
// first. Callbacks run when the service has an answer, always on the main thread, exactly once:
// a service that answers from another thread hands its answers over in Deliver, which every
// frame calls (Scene::RunFrame, through DeliverShared); Settle waits for the answers to every
// request made so far and delivers them (tests, and the way out). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LeaderboardEntry {
    std::string player;
    std::int64_t score = 0;
    int rank = 0;  // 1 for the best
};

struct LeaderboardPage {
    bool ok = false;  // false: the board could not be read (or nobody is signed in)
    std::optional<LeaderboardEntry> localPlayer;  // absent when the player has no score there
    std::vector<LeaderboardEntry> top;
};

class LeaderboardService {
public:
    virtual ~LeaderboardService() = default;

    // Signs the local player in without asking anything.
    virtual void SignInSilently(std::function<void(bool success)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in player's name; empty when nobody is signed in.
    virtual std::string PlayerName() const = 0;
    // Reports a score of the signed-in player; false when nobody is signed in or it failed.
    virtual void SubmitScore(std::string_view board, std::int64_t score,
                             std::function<void(bool success)> done) = 0;
    // The local player's entry and the best `topCount` entries of `board`.
    virtual void LoadScores(std::string_view board, int topCount,
                            std::function<void(const LeaderboardPage& page)> done) = 0;
    // Drops every board whose id sorts in [from, before) (time-boxed boards such as
    // "daily-2027-01-04" sort by date). An online service expires such boards itself: nothing.
    virtual void RemoveBoards(std::string_view from, std::string_view before) {
        (void)from;
        (void)before;
    }

    // Runs the callbacks of the answers that have arrived.
    virtual void Deliver() {}
    // Waits for the answers to every request made so far, then Deliver.
    virtual void Settle() {}

    // Deliver on the process-wide service, if one was made.
    static void DeliverShared();

    // The process-wide service: the desktop one unless a platform set another.
    static LeaderboardService& Shared();
    // Installs a service (nullptr: a fresh desktop service, as a relaunch would open it).
    static void SetShared(std::unique_ptr<LeaderboardService> service);
};

}  // namespace engine
