/*
 * Shows a notification by starting another program, trying the candidates in order and stopping at
 * the first that starts. Starting counts as success; how the program fares afterwards is not
 * looked at. The log line is the last resort.
 */
#include "engine/backend/posix/DesktopNotifier.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/backend/posix/ChildProcess.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// gdbus reads each argument as a GVariant text: a string becomes a quoted, escaped literal so
// that its text arrives unchanged whatever it holds.
std::string VariantString(std::string_view text) {
    // For example, say "hi" becomes "say \"hi\"". A backslash is escaped as well, or it would take
    // the character after it as part of an escape.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool Start(const std::vector<std::string>& arguments) {
    std::string error;
    return StartProcess(arguments, error).has_value();
}

}  // namespace

void ShowOnDesktop(const NotificationChannel& channel, const LocalNotification& notification) {
    (void)channel;  // the desktop has no channels: every notification looks alike
    // A custom program rules out the bus: if it does not start, the text goes straight to the log.
    if (const char* custom = NonEmptyEnv("SKIDWAY_NOTIFIER")) {
        if (Start({custom, "--", notification.title, notification.text})) return;
    } else if (const char* bus = NonEmptyEnv("DBUS_SESSION_BUS_ADDRESS");
               bus && std::string_view(bus) != "disabled:") {
        // The "--" ends the options, so a title that begins with a dash is not read as one.
        if (Start(
                {"notify-send", "--app-name=Skidway", "--", notification.title, notification.text}))
            return;
        // The values follow the order of Notify's parameters; 0 replaces no earlier notification,
        // and -1 leaves the display time to the service.
        if (Start({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                   "--object-path", "/org/freedesktop/Notifications", "--method",
                   "org.freedesktop.Notifications.Notify", VariantString("Skidway"), "0",
                   VariantString(""), VariantString(notification.title),
                   VariantString(notification.text), "[]", "{}", "-1"}))
            return;
    }
    Log::Info(fmt::format("Notification: {}: {}", notification.title, notification.text));
}

}  // namespace engine
