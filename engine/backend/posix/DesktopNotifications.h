// The desktop's local notifications: pending and shown notifications are kept in a JSON file in
// the data folder, so a relaunch sees what is pending. A notification whose time has come is
// shown when the service opens and whenever it is used (the desktop has no service that would
// wake a closed game): through the desktop's notification service when a session bus is there
// (DesktopNotifier.h), otherwise in the log.
//
//   engine::DesktopNotifications service(engine::PersistentDataPath() / "notifications.json");
//
// File layout:
//   {"format": 1, "channels": [{"id": "channel_id", "name": ..., "description": ...,
//    "importance": 3}], "notifications": [{"id": 7, "channel": "channel_id", "title": ...,
//    "text": ..., "fireTimeMs": 1767225600000, "delivered": false}]}
// fireTimeMs is milliseconds since 1970-01-01 UTC. A file that cannot be read is logged as a
// warning and kept aside as `<file>.unreadable-<N>`; the service starts empty.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class DesktopNotifications : public LocalNotifications {
public:
    // Shows one notification; the default is ShowOnDesktop (DesktopNotifier.h).
    using Presenter =
        std::function<void(const NotificationChannel& channel, const LocalNotification& shown)>;

    explicit DesktopNotifications(std::filesystem::path file, Presenter presenter = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAllDisplayed() override;
    int Schedule(const LocalNotification& notification, std::string_view channel) override;
    void ScheduleWithId(const LocalNotification& notification, std::string_view channel,
                        int id) override;
    void Replace(int id, const LocalNotification& notification, std::string_view channel) override;
    NotificationStatus Status(int id) override;
    void Cancel(int id) override;

    // Shows every scheduled notification due by the wall clock's now.
    void DeliverDue();

    struct Entry {
        int id = 0;
        std::string channel;
        LocalNotification notification;
        bool delivered = false;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    void Load();
    void Save() const;
    Entry* Find(int id);
    void Put(int id, const LocalNotification& notification, std::string_view channel);

    std::filesystem::path file_;
    Presenter presenter_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
};

}  // namespace engine
