// LeaderboardIDs: the board identifiers the maker's games share. The one built-in identifier is
// empty; a game passes its own board's identifier to LeaderboardManager.
#pragma once

namespace MobileGameSystems {

struct LeaderboardIDs {
    static constexpr const char* leaderboard_high_scores = "";
};

}  // namespace MobileGameSystems
