/*
 * Turns a UTC date into the values the daily challenge needs: a seed, a board name and a day
 * number, with the ways back from text and from the number. Nothing here keeps state, so the same
 * date gives the same result on every device.
 */
#include "game/daily/DailyTrack.h"

#include <charconv>

#include <fmt/format.h>

namespace {

constexpr uint64_t kDailySalt = 0x736b6964'00000000ull;  // "skid"

// SplitMix64's finaliser: neighbouring dates give unrelated seeds.
uint64_t Mix(uint64_t x) {
    uint64_t z = x + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Succeeds when the number uses up the whole text, so "1x" fails although it starts with a digit.
bool Digits(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

uint64_t DailySeed(const engine::DateTime& day) {
    // 2027-01-04 becomes 20270104. Such a number fits in the low 32 bits, which the salt leaves
    // zero, so the OR loses nothing.
    const auto yyyymmdd = static_cast<uint64_t>(day.Year() * 10000 + day.Month() * 100 + day.Day());
    return Mix(kDailySalt | yyyymmdd);
}

std::string DailyBoard(const engine::DateTime& day) {
    return fmt::format("{}{:04}-{:02}-{:02}", kDailyBoardPrefix, day.Year(), day.Month(),
                       day.Day());
}

std::optional<engine::DateTime> ParseDailyDate(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (char c : {text[0], text[5], text[8]})
        if (c < '0' || c > '9') return std::nullopt;  // from_chars would take a sign
    if (!Digits(text.substr(0, 4), year) || !Digits(text.substr(5, 2), month) ||
        !Digits(text.substr(8, 2), day))
        return std::nullopt;
    return engine::DateTime::FromDate(year, month, day, 0, 0, 0, 0, engine::DateTimeKind::Utc);
}

engine::DateTime DailyDay(const engine::DateTime& nowUtc, const engine::DateTime& lastPlayed) {
    const engine::DateTime today = nowUtc.ToUniversalTime().Date();
    // If the clock says 3 January but the 5th was already played, the result is the 5th.
    return today < lastPlayed ? lastPlayed.Date() : today;
}

int32_t DayNumber(const engine::DateTime& day) {
    return static_cast<int32_t>(day.Ticks() / engine::DateTime::kTicksPerDay);
}

engine::DateTime FromDayNumber(int32_t number) {
    // A negative number counts as day 0, which is 0001-01-01.
    return engine::DateTime::FromTicksClamped(
        static_cast<int64_t>(number < 0 ? 0 : number) * engine::DateTime::kTicksPerDay,
        engine::DateTimeKind::Utc);
}
