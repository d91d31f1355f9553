// NotificationReminder: schedules a return reminder `delay` units after each launch, under a
// fixed number, so every launch pushes the pending reminder back instead of adding another.
//
//   auto& reminder = holder.AddComponent<NotificationReminder>();
//   reminder.title = "Your car is waiting";
//   reminder.id = 7;
//   reminder.delay = 3;
//   reminder.delayType = NotificationReminder::DelayType::Days;   // scheduled on its first frame
//
// The fire time counts from the device's clock. Seconds, minutes and hours are added to the
// instant (24 hours is always 24 real hours); days, weeks and months are added on the local
// calendar (one day later is the same wall-clock time the next day), so a daylight-saving change
// in between moves neither kind by an hour. Months clamp the day to the target month's length.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace MobileGameSystems::Notifications {

class NotificationReminder : public engine::Component {
    ENGINE_COMPONENT(NotificationReminder)
public:
    enum class DelayType : int32_t {
        Seconds = 0,
        Minutes = 1,
        Hours = 2,
        Days = 3,
        Weeks = 4,
        Months = 5
    };

    std::string title;
    std::string description;
    int32_t id = 0;
    // A 32-bit unsigned amount; kept wider so a designer file can hold every such value, and
    // read clamped to 0 … 2^32 − 1.
    int64_t delay = 0;
    DelayType delayType = DelayType::Seconds;

    void ScheduleNotification();
    // The local date-time the reminder fires at, counted from now.
    engine::DateTime GetScheduleTime() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override { ScheduleNotification(); }
};

}  // namespace MobileGameSystems::Notifications
