/*
 * Names analytics statuses and reaches the process-wide service through its ServiceSlot, handing
 * it platform::MakeAnalyticsService as the factory.
 */
#include "engine/platform/Analytics.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

// The views point at string literals, so they stay valid for the whole run.
std::string_view AnalyticsStatusName(AnalyticsStatus status) {
    switch (status) {
        case AnalyticsStatus::Available:
            return "Available";
        case AnalyticsStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case AnalyticsStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AnalyticsStatus::UnavailablePermission:
            return "UnavailablePermission";
        case AnalyticsStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Catches a value outside the enumerators, such as a cast 7; without a default label,
    // compilers can still warn about an unhandled enumerator.
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Shared() {
    return ServiceSlot<AnalyticsService>::Get(platform::MakeAnalyticsService);
}

void AnalyticsService::SetShared(std::unique_ptr<AnalyticsService> service) {
    ServiceSlot<AnalyticsService>::Set(std::move(service));
}

}  // namespace engine
