// DailyTrack: what makes a UTC calendar day's track the same for every player: its seed and its
// board, both fixed functions of the date (docs/leaderboard.md writes them down).
//
//   engine::DateTime day = DailyDay(ReceiveDateTime::GetNetworkTime(), lastPlayed);
//   track.SetTrackSeed(DailySeed(day));          // SplitMix64(0x736b6964'00000000 | yyyymmdd)
//   boards.SubmitScore(DailyBoard(day), 812, {});  // "daily-2027-01-04"
//   std::optional<engine::DateTime> d = ParseDailyDate("2027-01-04");
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

inline constexpr std::string_view kDailyBoardPrefix = "daily-";

uint64_t DailySeed(const engine::DateTime& day);
std::string DailyBoard(const engine::DateTime& day);
// "YYYY-MM-DD" of a real date, as midnight UTC; nullopt for anything else.
std::optional<engine::DateTime> ParseDailyDate(std::string_view text);
// The day a player plays: today's UTC date, but never one before the last day played, so a
// clock put back cannot bring an old day's track back (the daily quests' rule).
engine::DateTime DailyDay(const engine::DateTime& nowUtc, const engine::DateTime& lastPlayed);
// Days since 0001-01-01, the form the last played day is saved in; and back.
int32_t DayNumber(const engine::DateTime& day);
engine::DateTime FromDayNumber(int32_t number);
