// Analytics, which Android has no provider for yet (no analytics SDK is built): it answers as
// absent, which the game already handles (no events sent); so does the leaderboard
// (engine/backend/absent). Compiled only for Android.
#include "engine/platform/Analytics.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

class NoAnalytics : public AnalyticsService {
public:
    std::shared_ptr<AsyncResult<AnalyticsStatus>> CheckDependencies() override {
        auto result = std::make_shared<AsyncResult<AnalyticsStatus>>();
        result->Complete(AnalyticsStatus::UnavailableMissing);
        return result;
    }
    std::shared_ptr<AnalyticsApp> DefaultApp() override { return nullptr; }
};

}  // namespace

std::unique_ptr<AnalyticsService> MakeAnalyticsService() {
    return std::make_unique<NoAnalytics>();
}

}  // namespace engine::platform
