// Everyone drives the same daily track however they play it: a player who picks up more coins
// passes the score's goals sooner, yet meets the same sections at the same places.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "game/daily/DailyTrack.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

using LaidTrack = std::map<float, std::string>;  // section name by the z of its root

// Every section laid over an autopiloted daily run. With `extraCoins` the player also collects
// a coin every other frame while the run scores, so the score passes its goals long before the
// distance does.
LaidTrack DailyRun(int frames, bool extraCoins) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    AppOptions options = test::HeadlessAutoplay(7);
    options.daily = ParseDailyDate("2027-01-04");
    GameApp app(options);
    const auto* track = app.scene().FindComponent<SectionManager>();
    LaidTrack laid;
    for (int i = 0; i < frames; ++i) {
        app.RunFrame(app.NextFrameSeconds());
        if (extraCoins && ScoreTracker::Instance->scoring && i % 2 == 0) {
            ScoreTracker::Instance->CoinCollect();
        }
        for (const auto& s : track->SpawnedSections()) {
            laid.emplace(s->sceneObject().Position().z, s->sceneObject().Name());
        }
    }
    engine::InputSystem::Reset();
    return laid;
}

TEST(DailyTrackFairness, MoreCoinsLayTheSameSectionsAtTheSamePlaces) {
    const LaidTrack plain = DailyRun(1500, false);
    const LaidTrack rich = DailyRun(1500, true);
    const float shared = std::min(std::prev(plain.end())->first, std::prev(rich.end())->first);
    // The stretch both reach passes the first goal, where the score used to move the band.
    ASSERT_GT(shared, static_cast<float>(ScoreTracker::kFirstGoal));
    for (const auto& [z, name] : plain) {
        if (z > shared) break;
        const auto other = rich.find(z);
        ASSERT_NE(other, rich.end()) << "the coin collector has no section at z " << z;
        EXPECT_EQ(other->second, name) << "at z " << z;
    }
}

}  // namespace
