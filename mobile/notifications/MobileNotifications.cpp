/*
 * Schedules, replaces and cancels local notifications on one channel. The public send and cancel
 * calls reach the platform through Service(), which does the launch setup on first use, so callers
 * need no initialisation step.
 */
#include "mobile/notifications/MobileNotifications.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/WallClock.h"

namespace MobileGameSystems::Notifications {

namespace {

// Returning a reference lets Service() set and Reset() clear the same flag.
bool& Initialised() {
    static bool initialised = false;
    return initialised;
}

// The service, with the channel registered and the shown notifications cleared once a launch.
engine::LocalNotifications& Service() {
    engine::LocalNotifications& service = engine::LocalNotifications::Shared();
    if (!Initialised()) {
        Initialised() = true;
        // Registration has to precede scheduling, since Android 8 and later do not show a
        // notification whose channel does not exist.
        service.RegisterChannel(
            {MobileNotifications::kChannelId, "Default Channel", "Generic Notifications", 3});
        service.CancelAllDisplayed();
    }
    return service;
}

engine::LocalNotification Make(const std::string& title, const std::string& text,
                               const engine::DateTime& fireTime) {
    return {title, text, engine::ToWallTime(fireTime)};
}

}  // namespace

void MobileNotifications::SendNotification(const std::string& title, const std::string& text,
                                           const engine::DateTime& fireTime) {
    // The caller gets no number back, so a notification that must be replaced or cancelled later
    // needs the numbered overload.
    Service().Schedule(Make(title, text, fireTime), kChannelId);
}

void MobileNotifications::SendNotification(const std::string& title, const std::string& text,
                                           const engine::DateTime& fireTime,
                                           int32_t notificationId) {
    engine::LocalNotifications& service = Service();
    if (service.Status(notificationId) == engine::NotificationStatus::Scheduled) {
        service.Replace(notificationId, Make(title, text, fireTime), kChannelId);
    } else {
        service.ScheduleWithId(Make(title, text, fireTime), kChannelId, notificationId);
    }
}

void MobileNotifications::CancelNotification(int32_t notificationId) {
    // As the first call of a launch, even a cancel registers the channel and clears the displayed
    // notifications.
    Service().Cancel(notificationId);
}

void MobileNotifications::Reset() {
    Initialised() = false;
}

}  // namespace MobileGameSystems::Notifications
