// LeaderboardManager: the game's thin layer over the platform's leaderboard service
// (engine/platform/Leaderboard.h): sign in silently, submit a score, read the local player's
// score back (or a whole page of the board).
//
//   using MobileGameSystems::LeaderboardManager;
//   LeaderboardManager::SignInSilently();                 // logs the outcome
//   LeaderboardManager::SubmitScore(812, "high_scores");  // logs "Score uploaded with True"
//   LeaderboardManager::GetPlayerScore("high_scores", [](int64_t s) { ... });
//
// GetPlayerScore calls back exactly once: with the local player's score, or with kNoScore when
// the load failed or the board holds no score of the local player. Keeps no state between calls.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/platform/Leaderboard.h"

namespace MobileGameSystems {

class LeaderboardManager {
public:
    static constexpr int64_t kNoScore = std::numeric_limits<int64_t>::min();

    static void SubmitScore(int64_t score, const std::string& leaderboardID);
    static void GetPlayerScore(const std::string& leaderboardID,
                               std::function<void(int64_t score)> callback);
    // The local player's entry and the best `topCount`; once, like GetPlayerScore.
    static void GetPage(const std::string& leaderboardID, int topCount,
                        std::function<void(const engine::LeaderboardPage& page)> callback);
    // Asks the service to sign the player in without a prompt; the answer is logged.
    static void SignInSilently();

private:
    static void SilentSignInCallback(bool success);
};

}  // namespace MobileGameSystems
