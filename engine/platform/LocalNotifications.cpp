/*
 * Keeps the notification service in one ServiceSlot: Shared makes the platform's service on first
 * use, and SetShared replaces it, freeing the old one.
 */
#include "engine/platform/LocalNotifications.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

LocalNotifications& LocalNotifications::Shared() {
    return ServiceSlot<LocalNotifications>::Get(platform::MakeNotificationService);
}

void LocalNotifications::SetShared(std::unique_ptr<LocalNotifications> service) {
    ServiceSlot<LocalNotifications>::Set(std::move(service));
}

}  // namespace engine
