/*
 * Turns a delay and its unit into a local fire time and sends it under the component's id.
 * Reminders sharing an id replace one another while pending, so separate ones need separate ids.
 */
#include "mobile/notifications/NotificationReminder.h"

#include <algorithm>
#include <climits>

#include "engine/events/BoundEvent.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/notifications/MobileNotifications.h"

namespace MobileGameSystems::Notifications {

namespace {
const bool kBindable =
    engine::RegisterOperation<&NotificationReminder::ScheduleNotification>("ScheduleNotification");
}  // namespace

void NotificationReminder::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "title", title);
    engine::Visit(v, "description", description);
    engine::Visit(v, "id", id);
    engine::Visit(v, "delay", delay);
    engine::Visit(v, "delayType", delayType);
}

void NotificationReminder::ScheduleNotification() {
    MobileNotifications::SendNotification(title, description, GetScheduleTime(), id);
}

engine::DateTime NotificationReminder::GetScheduleTime() const {
    // A negative delay becomes 0, so −5 days means now.
    const auto amount = static_cast<uint32_t>(std::clamp<int64_t>(delay, 0, UINT32_MAX));
    const engine::DateTime now = engine::DateTime::Now();
    // Time spans go on the instant, so they stay exact across a daylight-saving change.
    auto later = [&](double seconds) {
        return now.ToUniversalTime().AddSeconds(seconds).ToLocalTime();
    };
    switch (delayType) {
        case DelayType::Seconds:
            return later(amount);
        case DelayType::Minutes:
            // The factor 60.0 makes this a double product; in 32-bit unsigned arithmetic a large
            // amount would wrap.
            return later(amount * 60.0);
        case DelayType::Hours:
            return later(amount * 3600.0);
        case DelayType::Days:
            return now.AddDays(amount);
        case DelayType::Weeks:
            return now.AddDays(static_cast<uint32_t>(7u * amount));
        case DelayType::Months:
            // AddMonths is given an int, so the amount is capped at INT_MAX to keep the conversion
            // from turning negative.
            return now.AddMonths(static_cast<int>(std::min<uint32_t>(amount, INT_MAX)));
    }
    // Reached only when delayType holds a number outside the enum; the reminder is then due at
    // once.
    return now;
}

}  // namespace MobileGameSystems::Notifications
