/*
 * Keeps a date as one count of 100 ns ticks and derives calendar fields from it on demand. Values
 * from outside come in through factories that refuse or clamp what lies out of range, and sums go
 * through AddClamped, so the stored count stays between 0 and kMaxTicks and the field getters can
 * use plain division. Calendar work passes through a pair of day-number conversions based on 1970,
 * shifted by kDaysToUnixEpoch to the year 1. Conversions between UTC and local time ask the C
 * library for the offset at that moment and add or subtract it.
 */
#include "engine/platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/platform/WallClock.h"

namespace engine {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from 1 March here, so the leap day comes last and January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too; an era is 400 years, or 146097 days, after which the
    // calendar repeats.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not a year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 0 to 9 are March to December; 10 and 11 are January and February, for which the next
    // line adds the year back.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// C++ division drops the fraction toward zero, so a moment just before 1970 would land in second
// 0; this rounds down and gives -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

// ticks + delta without overflow, clamped to the valid range.
int64_t AddClamped(int64_t ticks, int64_t delta) {
    int64_t sum;
    // A sum can only overflow in the direction of delta, so delta's sign picks the end to clamp
    // to.
    if (__builtin_add_overflow(ticks, delta, &sum)) return delta > 0 ? DateTime::kMaxTicks : 0;
    return ClampTicks(sum);
}

// The device's UTC offset, in seconds, at a UTC moment.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
    const int64_t seconds =
        FloorDiv(utcTicks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond);
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A moment the C library cannot convert is treated as if local time were UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// The device's UTC offset, in seconds, for a local wall-clock time.
int64_t LocalOffsetAtLocal(int64_t localTicks) {
    // Splits the ticks into calendar fields and lets mktime work out which offset applied at that
    // wall-clock time.
    const int64_t days = FloorDiv(localTicks, DateTime::kTicksPerDay);
    const int64_t secondsOfDay =
        (localTicks - days * DateTime::kTicksPerDay) / DateTime::kTicksPerSecond;
    int year, month, day;
    // DaysFromCivil(1, 1, 1) is -719162, which turns days since year 1 into days since 1970.
    CivilFromDays(days + DaysFromCivil(1, 1, 1), year, month, day);  // days since 1970
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = static_cast<int>(secondsOfDay / 3600);
    tm.tm_min = static_cast<int>(secondsOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondsOfDay % 60);
    // A negative value makes mktime decide itself whether summer time was in force; 0 or 1 would
    // force the answer.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime returns -1 on failure but also for the last second before 1970 UTC, hence the look at
    // the year. The fallback reads the same ticks as UTC to get an offset.
    if (t == static_cast<std::time_t>(-1) && tm.tm_year != 69) return LocalOffsetAtUtc(localTicks);
    return tm.tm_gmtoff;
}

constexpr int64_t kDaysToUnixEpoch = 719162;  // 0001-01-01 → 1970-01-01

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromTicksClamped(int64_t ticks, DateTimeKind kind) {
    return DateTime(ClampTicks(ticks), kind);
}

std::optional<DateTime> DateTime::FromDate(int year, int month, int day, int hour, int minute,
                                           int second, int millisecond, DateTimeKind kind) {
    // A month outside 1–12 has DaysInMonth 0, so the day test rejects it and no separate month
    // test is needed. It must run before DaysFromCivil, which checks nothing.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
    // The seconds of the day are at most 86399 and fit an int; kTicksPerSecond then widens the
    // product to 64 bits.
    const int64_t ticks = days * kTicksPerDay +
                          ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
                          millisecond * kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // Straight to 100 ns ticks: through nanoseconds, a clock of microseconds would overflow.
    const int64_t sinceUnix = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(
                                  WallClock::Now().time_since_epoch())
                                  .count();
    return DateTime(AddClamped(kUnixEpochTicks, sinceUnix), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

std::optional<DateTime> DateTime::FromFileTimeUtc(int64_t fileTime) {
    // The limit is lowered by the epoch instead of testing the sum, so the addition below cannot
    // overflow or pass kMaxTicks.
    if (fileTime < 0 || fileTime > kMaxTicks - kFileTimeEpochTicks) return std::nullopt;
    return DateTime(fileTime + kFileTimeEpochTicks, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromFileTime(int64_t fileTime) {
    auto utc = FromFileTimeUtc(fileTime);
    if (!utc) return std::nullopt;
    return utc->ToLocalTime();
}

std::optional<int64_t> DateTime::ToFileTimeUtc() const {
    const DateTime utc = ToUniversalTime();
    if (utc.ticks_ < kFileTimeEpochTicks) return std::nullopt;
    return utc.ticks_ - kFileTimeEpochTicks;
}

DateTime::Civil DateTime::ToCivil() const {
    Civil c{};
    CivilFromDays(ticks_ / kTicksPerDay - kDaysToUnixEpoch, c.year, c.month, c.day);
    return c;
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
// Day 0 gives (0 + 1) % 7 = 1, Monday in a week whose Sunday is 0.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    const Civil c = ToCivil();
    // Both dates are in the same year, so the difference starts at 0 for 1 January; 1 March is day
    // 60, or 61 in a leap year.
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) +
           1;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ % kTicksPerDay / (60 * kTicksPerSecond) % 60);
}
int DateTime::Second() const {
    // A day is a whole number of minutes, so the day need not be taken off first.
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
    // Only Utc returns early: an Unspecified value is shifted as local time here, while
    // ToLocalTime shifts it as UTC.
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t offset = LocalOffsetAtLocal(ticks_);
    return DateTime(AddClamped(ticks_, -offset * kTicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t offset = LocalOffsetAtUtc(ticks_);
    return DateTime(AddClamped(ticks_, offset * kTicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(AddClamped(ticks_, ticks), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = seconds * static_cast<double>(kTicksPerSecond);
    // NaN is the one value not equal to itself; it leaves the date unchanged.
    if (!(ticks == ticks)) return *this;
    // Both limits are tested before the cast below, because converting a double that does not fit
    // int64_t is undefined. What remains is cut to whole ticks toward zero.
    if (ticks >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
    if (ticks <= -static_cast<double>(kMaxTicks)) return DateTime(0, kind_);
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddDays(int64_t days) const {
    // 3652059 days, the length of the whole range. Within this limit days * kTicksPerDay fits 64
    // bits, and anything beyond it reaches an end from every start.
    constexpr int64_t kMaxDays = kMaxTicks / kTicksPerDay + 1;
    if (days > kMaxDays) return DateTime(kMaxTicks, kind_);
    if (days < -kMaxDays) return DateTime(0, kind_);
    return AddTicks(days * kTicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    const Civil c = ToCivil();
    // Months counted from year 0, so January of year 1 is 12. 31 January 2023 plus one month is
    // 2023 * 12 + 0 + 1 = 24277, which splits into year 2023 and month 2, and the day becomes 28.
    const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return DateTime(0, kind_);
    if (index > 9999LL * 12 + 11) return DateTime(kMaxTicks, kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(c.day, DaysInMonth(year, month));
    const int64_t timeOfDay = ticks_ % kTicksPerDay;
    return DateTime((DaysFromCivil(year, month, day) + kDaysToUnixEpoch) * kTicksPerDay + timeOfDay,
                    kind_);
}

std::string DateTime::ToInvariantDateString() const {
    const Civil c = ToCivil();
    return fmt::format("{}/{}/{:04}", c.day, c.month, c.year);
}

std::optional<DateTime> DateTime::ParseInvariantDate(std::string_view text) {
    int parts[3];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // from_chars would accept a minus sign, so a digit is required first.
        if (p == end || *p < '0' || *p > '9') return std::nullopt;
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // Up to four digits are taken for each part, so "05/03/2024" is read as well; FromDate
        // judges the ranges.
        if (ec != std::errc() || next - p > 4) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    return FromDate(parts[2], parts[1], parts[0]);
}

int64_t MonotonicTicks() {
    using namespace std::chrono;
    // Nanoseconds to 100 ns ticks.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

}  // namespace engine
