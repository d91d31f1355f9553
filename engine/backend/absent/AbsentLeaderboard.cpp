// The leaderboard where no provider is built (Android; a desktop build without SQLite): signing
// in fails and nothing is stored, which the game already handles (no board shown).
#include "engine/platform/Leaderboard.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

class AbsentLeaderboard : public LeaderboardService {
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

std::unique_ptr<LeaderboardService> MakeLeaderboardService() {
    return std::make_unique<AbsentLeaderboard>();
}

}  // namespace engine::platform
