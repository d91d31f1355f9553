/*
 * Routes the process-wide leaderboard through one ServiceSlot, which is handed the platform's
 * factory for first use.
 */
#include "engine/platform/Leaderboard.h"

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

LeaderboardService& LeaderboardService::Shared() {
    return ServiceSlot<LeaderboardService>::Get(platform::MakeLeaderboardService);
}

void LeaderboardService::DeliverShared() {
    // Peek instead of Get: a frame must not open a service nobody has asked for.
    if (LeaderboardService* service = ServiceSlot<LeaderboardService>::Peek()) service->Deliver();
}

void LeaderboardService::SetShared(std::unique_ptr<LeaderboardService> service) {
    ServiceSlot<LeaderboardService>::Set(std::move(service));
}

}  // namespace engine
