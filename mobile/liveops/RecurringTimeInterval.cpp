/*
 * Reduces a date to one day number and tests it against a stored inclusive range. The setters
 * store the recurrence type together with both bounds in that type's numbering, and IsBetweenDates
 * picks the matching conversion before Contains compares. Bounds and conversions must therefore
 * use the same formula: changing one side alone shifts the window.
 */
#include "mobile/liveops/RecurringTimeInterval.h"

namespace MobileGameSystems::LiveOps {

bool RecurringTimeInterval::Contains(int64_t day) const {
    // A wrapped window is the union of two ends: 20 December to 6 January is stored as 360 and 5,
    // so 362 passes the first test, 3 passes the second and 100 fails both.
    if (endDate < beginDate) return day >= beginDate || day <= endDate;
    return beginDate <= day && day <= endDate;
}

bool RecurringTimeInterval::IsBetweenDates(const engine::DateTime& dateTime) const {
    switch (recurrenceType) {
        case RecurrenceType::Weekly:
            return IsBetweenWeekly(dateTime);
        case RecurrenceType::Monthly:
            return IsBetweenMonthly(dateTime);
        case RecurrenceType::Annual:
            return IsBetweenAnnual(dateTime);
    }
    return false;
}

bool RecurringTimeInterval::IsBetweenWeekly(const engine::DateTime& dateTime) const {
    return Contains(dateTime.DayOfWeek());
}

bool RecurringTimeInterval::IsBetweenMonthly(const engine::DateTime& dateTime) const {
    return Contains(dateTime.Day() - 1);
}

bool RecurringTimeInterval::IsBetweenAnnual(const engine::DateTime& dateTime) const {
    return Contains(static_cast<int64_t>(dateTime.Month()) * 31 + dateTime.Day() - 32);
}

void RecurringTimeInterval::SetWeeklyInterval(int beginDay, int endDay) {
    recurrenceType = RecurrenceType::Weekly;
    beginDate = beginDay;
    endDate = endDay;
}

void RecurringTimeInterval::SetMonthlyInterval(int beginDay, int endDay) {
    recurrenceType = RecurrenceType::Monthly;
    beginDate = beginDay - 1;
    endDate = endDay - 1;
}

void RecurringTimeInterval::SetAnnualInterval(int beginMonth, int beginDay, int endMonth,
                                              int endDay) {
    recurrenceType = RecurrenceType::Annual;
    beginDate = beginMonth * 31 + beginDay - 32;
    endDate = endMonth * 31 + endDay - 32;
}

void RecurringTimeInterval::SetAnnualInterval(Month beginMonth, int beginDay, Month endMonth,
                                              int endDay) {
    recurrenceType = RecurrenceType::Annual;
    // Month counts from 0 here, so the offset is −1 instead of −32: 20 December gives 11 × 31 + 20
    // − 1 = 360, the same as 12 × 31 + 20 − 32.
    beginDate = static_cast<int32_t>(beginMonth) * 31 + beginDay - 1;
    endDate = static_cast<int32_t>(endMonth) * 31 + endDay - 1;
}

}  // namespace MobileGameSystems::LiveOps
