// Local notifications: messages the device shows at a set time, even when the game is closed.
// The service is a small interface; the desktop one (DesktopNotifications.h) is the default and
// a platform installs its own with LocalNotifications::SetShared.
//
//   auto& service = engine::LocalNotifications::Shared();
//   service.RegisterChannel({"channel_id", "Default Channel", "Generic Notifications", 3});
//   service.ScheduleWithId({"Come back", "Your car is waiting", fireTime}, "channel_id", 7);
//   if (service.Status(7) == engine::NotificationStatus::Scheduled) ...
//
// A notification's number identifies it: scheduling under a number in use replaces that entry.
// Fire times are instants (UTC), so a change of time zone or daylight saving never moves them.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/WallClock.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // none 0, low 2, default 3, high 4
};

struct LocalNotification {
    std::string title;
    std::string text;
    WallTime fireTime;
};

enum class NotificationStatus {
    Unknown = 0,    // never scheduled (or cancelled, or cleared after it was shown)
    Scheduled = 1,  // waiting for its time
    Delivered = 2,  // shown
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Removes the app's notifications that have been shown.
    virtual void CancelAllDisplayed() = 0;
    // Schedules under a new number, which it returns.
    virtual int Schedule(const LocalNotification& notification, std::string_view channel) = 0;
    // Schedules under `id`, replacing whatever that number held.
    virtual void ScheduleWithId(const LocalNotification& notification, std::string_view channel,
                                int id) = 0;
    // Replaces the scheduled notification `id` (schedules it when there is none).
    virtual void Replace(int id, const LocalNotification& notification,
                         std::string_view channel) = 0;
    virtual NotificationStatus Status(int id) = 0;
    // Cancels `id`, scheduled or shown.
    virtual void Cancel(int id) = 0;

    // The process-wide service: the desktop one unless a platform set another.
    static LocalNotifications& Shared();
    // Installs a service (nullptr: a fresh desktop service, as a relaunch would open it).
    static void SetShared(std::unique_ptr<LocalNotifications> service);
};

}  // namespace engine
