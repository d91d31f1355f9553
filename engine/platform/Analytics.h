// The analytics service: a dependency check, then an app handle that records events.
// A small interface; the desktop one (DesktopAnalytics.h) appends events to a local file of
// JSON lines, and a platform installs its own with AnalyticsService::SetShared.
//
//   auto check = engine::AnalyticsService::Shared().CheckDependencies();   // worker thread
//   ...each frame, on the main thread:
//   if (auto status = check->Take()) {
//       if (*status == engine::AnalyticsStatus::Available)
//           app = engine::AnalyticsService::Shared().DefaultApp();
//   }
//   app->LogEvent("run_end", {{"score", std::int64_t{812}}});
//
// The check runs on a worker thread and only completes its AsyncResult; whatever reacts to the
// status runs on the main thread when it takes it. DefaultApp and LogEvent: main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/AsyncResult.h"

namespace engine {

enum class AnalyticsStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableMissing = 2,
    UnavailablePermission = 3,
    UnavailableOther = 4,
};

// The status's name, as written in messages ("Available", "UnavailablePermission", ...).
std::string_view AnalyticsStatusName(AnalyticsStatus status);

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The handle through which a game sends events.
class AnalyticsApp {
public:
    virtual ~AnalyticsApp() = default;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts checking (and, where it can, repairing) what the service needs on this device.
    virtual std::shared_ptr<AsyncResult<AnalyticsStatus>> CheckDependencies() = 0;
    // The default app; meaningful once a check has reported Available.
    virtual std::shared_ptr<AnalyticsApp> DefaultApp() = 0;

    // The process-wide service: the desktop one unless a platform set another.
    static AnalyticsService& Shared();
    // Installs a service (nullptr: a fresh desktop service).
    static void SetShared(std::unique_ptr<AnalyticsService> service);
};

}  // namespace engine
