// AnalyticsManager: starts the analytics service once per app. On creation the first instance
// asks the service to check its dependencies; the check runs on a worker thread, and its result
// is taken here on the main thread, on a frame of this component: a manager that is gone by then
// never hears it. With every dependency available it keeps the service's app handle, through
// which LogEvent sends the game's events; otherwise it logs
// "Could not resolve all analytics dependencies: <status>". Nothing is retried.
//
//   holder.AddComponent<MobileGameSystems::AnalyticsManager>();
//   if (auto* a = MobileGameSystems::AnalyticsManager::Instance.Get()) a->LogEvent("run_end");
//
// A later instance, while the first lives, destroys its own scene object and does nothing more.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

namespace MobileGameSystems {

class AnalyticsManager : public engine::Component {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    static inline engine::Ref<AnalyticsManager> Instance;

    // Empty until the dependency check has reported every dependency available.
    const std::shared_ptr<engine::AnalyticsApp>& App() const { return app; }
    // Sends an event through the app handle; nothing while there is none.
    void LogEvent(std::string_view name, const engine::AnalyticsParameters& parameters = {});

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnDependenciesChecked(engine::AnalyticsStatus status);

    std::shared_ptr<engine::AnalyticsApp> app;
    std::shared_ptr<engine::AsyncResult<engine::AnalyticsStatus>> pendingCheck;
};

}  // namespace MobileGameSystems
