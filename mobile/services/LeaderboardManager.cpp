/*
 * Passes requests on to the shared leaderboard service, with each callback wrapped so that a
 * second answer is ignored. Reading the player's score is a page request with a top count of zero,
 * reduced to one number.
 */
#include "mobile/services/LeaderboardManager.h"

#include <memory>
#include <type_traits>

#include "engine/platform/Log.h"

namespace MobileGameSystems {

namespace {

// Wraps a callback so that it runs at most once, whatever a service does.
template <class... Args>
std::function<void(Args...)> Once(std::type_identity_t<std::function<void(Args...)>> callback) {
    // Held in shared state because std::function copies its target: a call through one copy must
    // leave the others spent as well. An empty callback counts as spent from the start.
    auto pending = std::make_shared<std::function<void(Args...)>>(std::move(callback));
    return [pending](Args... args) {
        if (!*pending) return;
        // Taken out before the call, so an answer arriving from inside the callback finds nothing
        // left to run.
        auto call = std::move(*pending);
        *pending = nullptr;
        call(args...);
    };
}

}  // namespace

void LeaderboardManager::SubmitScore(int64_t score, const std::string& leaderboardID) {
    engine::LeaderboardService::Shared().SubmitScore(
        leaderboardID, score, Once<bool>([](bool success) {
            engine::Log::Info("Score uploaded with {}", success ? "True" : "False");
        }));
}

void LeaderboardManager::GetPlayerScore(const std::string& leaderboardID,
                                        std::function<void(int64_t)> callback) {
    GetPage(leaderboardID, 0, [callback = std::move(callback)](const engine::LeaderboardPage& p) {
        if (!callback) return;
        // A failed load and a missing entry look the same to the caller, while a real score of 0
        // stays distinct from both.
        callback(p.ok && p.localPlayer ? p.localPlayer->score : kNoScore);
    });
}

void LeaderboardManager::GetPage(const std::string& leaderboardID, int topCount,
                                 std::function<void(const engine::LeaderboardPage&)> callback) {
    engine::LeaderboardService::Shared().LoadScores(
        leaderboardID, topCount, Once<const engine::LeaderboardPage&>(std::move(callback)));
}

void LeaderboardManager::SignInSilently() {
    engine::LeaderboardService::Shared().SignInSilently(Once<bool>(&SilentSignInCallback));
}

void LeaderboardManager::SilentSignInCallback(bool success) {
    engine::Log::Info("Game Silent Sign in callback");
    if (success) {
        engine::Log::Info("Signed in as: " + engine::LeaderboardService::Shared().PlayerName());
    }
}

}  // namespace MobileGameSystems
