// Shows a notification on the desktop now. With a session bus ($DBUS_SESSION_BUS_ADDRESS) it
// starts `notify-send` (or, where that is missing, `gdbus` calling the desktop's notification
// service) with an argument list, never through a shell; without one, or when neither program
// starts, the notification goes to the log as "Notification: <title>: <text>".
// $SKIDWAY_NOTIFIER names a program to use instead (called as `<program> -- <title> <text>`,
// like notify-send), whether or not there is a bus: tests use it.
#pragma once

#include "engine/platform/LocalNotifications.h"

namespace engine {

void ShowOnDesktop(const NotificationChannel& channel, const LocalNotification& notification);

}  // namespace engine
