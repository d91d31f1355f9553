// RecurringTimeInterval: a window of days that repeats every week, month or year, with both
// bounds included; a window whose end comes before its begin wraps past the end of its period.
//
//   RecurringTimeInterval christmas;
//   christmas.SetAnnualInterval(12, 20, 1, 6);             // 20 December to 6 January
//   bool show = christmas.IsBetweenDates(engine::DateTime::Now());
//
// Day numbers: weekly, the day of the week (Sunday 0 … Saturday 6); monthly, the day of the
// month − 1; annual, month × 31 + day − 32 (every month counted as 31 days, so 1 January is 0
// and 31 December is 371). The date is tested as it holds its fields (local time for a local
// date-time).
#pragma once

#include <cstdint>

#include "engine/platform/DateTime.h"
#include "engine/reflect/FieldVisitor.h"

namespace MobileGameSystems::LiveOps {

class RecurringTimeInterval {
public:
    enum class RecurrenceType : int32_t { Weekly = 0, Monthly = 1, Annual = 2 };
    enum class Month : int32_t {
        January = 0,
        February,
        March,
        April,
        May,
        June,
        July,
        August,
        September,
        October,
        November,
        December
    };

    RecurrenceType recurrenceType = RecurrenceType::Weekly;
    int32_t beginDate = 0;
    int32_t endDate = 0;

    bool IsBetweenDates(const engine::DateTime& dateTime) const;

    // Days of the week, Sunday 0 … Saturday 6.
    void SetWeeklyInterval(int beginDay, int endDay);
    // Days of the month, 1–31.
    void SetMonthlyInterval(int beginDay, int endDay);
    // Months 1–12, days 1–31.
    void SetAnnualInterval(int beginMonth, int beginDay, int endMonth, int endDay);
    void SetAnnualInterval(Month beginMonth, int beginDay, Month endMonth, int endDay);

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "recurrenceType", recurrenceType);
        engine::Visit(v, "beginDate", beginDate);
        engine::Visit(v, "endDate", endDate);
    }

protected:
    bool IsBetweenWeekly(const engine::DateTime& dateTime) const;
    bool IsBetweenMonthly(const engine::DateTime& dateTime) const;
    bool IsBetweenAnnual(const engine::DateTime& dateTime) const;

private:
    bool Contains(int64_t day) const;
};

}  // namespace MobileGameSystems::LiveOps
