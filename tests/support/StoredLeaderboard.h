// Test support: whether this build keeps the desktop leaderboard (in SQLite). A build without it
// (the arm64 cross build; a phone, which has no provider) answers as absent, so the tests that
// read scores back from the stored board skip there:
//
//   if (!test::kStoredLeaderboard) GTEST_SKIP() << test::kNoStoredLeaderboard;
#pragma once

namespace test {

inline constexpr bool kStoredLeaderboard = SKIDWAY_STORED_LEADERBOARD;
inline constexpr const char* kNoStoredLeaderboard =
    "built without SQLite: the leaderboard answers as absent";

}  // namespace test
