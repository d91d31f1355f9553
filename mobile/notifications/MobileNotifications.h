// MobileNotifications: the game's one notification channel over the platform's local
// notifications (engine/platform/LocalNotifications.h), with notifications kept by number.
//
//   using MobileGameSystems::Notifications::MobileNotifications;
//   MobileNotifications::SendNotification("Come back", "The road awaits", fireTime, 7);
//   MobileNotifications::CancelNotification(7);
//
// The first call of a launch registers the channel "channel_id" ("Default Channel", "Generic
// Notifications", default importance) and clears the app's shown notifications. Sending under a
// number replaces that number's notification while it is still scheduled; otherwise (never
// scheduled, already shown, no status) it schedules a new one under that number. A fire time is
// a date-time of any kind (unspecified counts as local). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/DateTime.h"

namespace MobileGameSystems::Notifications {

class MobileNotifications {
public:
    static constexpr const char* kChannelId = "channel_id";

    static void SendNotification(const std::string& title, const std::string& text,
                                 const engine::DateTime& fireTime);
    static void SendNotification(const std::string& title, const std::string& text,
                                 const engine::DateTime& fireTime, int32_t notificationId);
    static void CancelNotification(int32_t notificationId);

    // Forgets that the channel was registered this launch, as a relaunch would. Tests.
    static void Reset();
};

}  // namespace MobileGameSystems::Notifications
