// The services Android has no provider for yet (no online leaderboard, no analytics SDK is
// built): they answer as absent, which the game already handles (no board shown, no events
// sent). Compiled only for Android.
#include "engine/platform/Analytics.h"
#include "engine/platform/Leaderboard.h"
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

class NoLeaderboard : public LeaderboardService {
public:
    void SignInSilently(std::function<void(bool)> done) override { done(false); }
    bool IsSignedIn() const override { return false; }
    std::string PlayerName() const override { return {}; }
    void SubmitScore(std::string_view, std::int64_t, std::function<void(bool)> done) override {
        done(false);
    }
    void LoadScores(std::string_view, int,
                    std::function<void(const LeaderboardPage&)> done) override {
        done(LeaderboardPage{});
    }
};

}  // namespace

std::unique_ptr<AnalyticsService> MakeAnalyticsService() {
    return std::make_unique<NoAnalytics>();
}

std::unique_ptr<LeaderboardService> MakeLeaderboardService() {
    return std::make_unique<NoLeaderboard>();
}

}  // namespace engine::platform
