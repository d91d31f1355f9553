// The desktop's notifications file: any bytes either load, and then what was due is shown once
// and a relaunch on the saved file sees the same notifications and shows nothing again, or are
// kept aside unchanged as notifications.json.unreadable-1 and the service starts empty.
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/backend/posix/DesktopNotifications.h"
#include "engine/platform/WallClock.h"
#include "fuzz/support/Scratch.h"

namespace fs = std::filesystem;
using engine::DesktopNotifications;

namespace {

bool Same(const DesktopNotifications::Entry& a, const DesktopNotifications::Entry& b) {
    return a.id == b.id && a.channel == b.channel && a.delivered == b.delivered &&
           a.notification.title == b.notification.title &&
           a.notification.text == b.notification.text &&
           a.notification.fireTime == b.notification.fireTime;
}

// An id no entry has, so cancelling it changes nothing but saves the file.
int UnusedId(const DesktopNotifications& service) {
    for (int id = INT_MIN;; ++id) {
        bool taken = false;
        for (const auto& e : service.Entries())
            taken = taken || e.id == id;
        if (!taken) return id;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzz::Scratch() / "notifications.json";
    const fs::path aside = fuzz::Scratch() / "notifications.json.unreadable-1";
    fuzz::ClearScratch();
    // 2026-01-01 00:00 UTC: the file's times fall on both sides of it.
    engine::WallClock::Set(engine::FromUnixMilliseconds(1767225600000));
    fuzz::WriteFile(file, fuzz::Text(data, size));
    int shown = 0;
    auto count = [&shown](const engine::NotificationChannel&, const engine::LocalNotification&) {
        ++shown;
    };
    DesktopNotifications service(file, count);
    if (fs::exists(aside)) {
        if (fs::exists(file) || fuzz::ReadFile(aside) != fuzz::Text(data, size) ||
            !service.Entries().empty() || shown != 0)
            __builtin_trap();
        return 0;
    }
    int delivered = 0;
    for (const auto& e : service.Entries()) {
        if (!e.delivered && e.notification.fireTime <= engine::WallClock::Now()) __builtin_trap();
        delivered += e.delivered ? 1 : 0;
    }
    if (shown > delivered) __builtin_trap();
    service.Cancel(UnusedId(service));
    const int before = shown;
    DesktopNotifications again(file, count);
    if (fs::exists(aside) || shown != before || again.Entries().size() != service.Entries().size())
        __builtin_trap();
    for (size_t i = 0; i < again.Entries().size(); ++i) {
        if (!Same(again.Entries()[i], service.Entries()[i])) __builtin_trap();
    }
    return 0;
}
