/*
 * Creation starts the dependency check, and later frames poll it until it yields a status, which
 * decides whether the app handle is fetched. Events logged before that, or after a failed check,
 * are dropped rather than queued.
 */
#include "mobile/services/AnalyticsManager.h"

#include <fmt/format.h>

#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"

namespace MobileGameSystems {

void AnalyticsManager::OnCreate() {
    if (!engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject)) return;
    pendingCheck = engine::AnalyticsService::Shared().CheckDependencies();
}

void AnalyticsManager::OnFrame() {
    if (!pendingCheck) return;
    if (auto status = pendingCheck->Take()) {
        // Letting go of the result ends the polling, so the status is handled once.
        pendingCheck.reset();
        OnDependenciesChecked(*status);
    }
}

void AnalyticsManager::OnDependenciesChecked(engine::AnalyticsStatus status) {
    if (status == engine::AnalyticsStatus::Available) {
        app = engine::AnalyticsService::Shared().DefaultApp();
    } else {
        engine::Log::Error(fmt::format("Could not resolve all analytics dependencies: {0}",
                                       engine::AnalyticsStatusName(status)));
    }
}

void AnalyticsManager::LogEvent(std::string_view name,
                                const engine::AnalyticsParameters& parameters) {
    if (app) app->LogEvent(name, parameters);
}

}  // namespace MobileGameSystems
