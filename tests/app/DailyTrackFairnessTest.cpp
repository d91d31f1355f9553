// Everyone drives the same daily track however they play it: a player who picks up more coins
// passes the score's goals sooner, yet meets the same sections at the same places.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "game/daily/DailyTrack.h"
#include "game/run/FirstRunLesson.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

using LaidTrack = std::map<float, std::string>;  // section name by the z of its root

struct Player {
    bool extraCoins = false;  // a coin every other frame: the score passes its goals early
    bool newPlayer = false;   // the steering lesson is still to come
};

// Every section laid over an autopiloted daily run.
LaidTrack DailyRun(int frames, Player player) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    AppOptions options = test::HeadlessAutoplay(7);
    options.daily = ParseDailyDate("2027-01-04");
    GameApp app(options);
    const auto* track = app.scene().FindComponent<SectionManager>();
    LaidTrack laid;
    for (int i = 0; i < frames; ++i) {
        app.RunFrame(app.NextFrameSeconds());
        // Machine modes play as a returning player; a first launch has the lesson pending.
        if (i == 0 && player.newPlayer) FirstRunLesson::Instance->ShowAgain();
        if (player.extraCoins && ScoreTracker::Instance->scoring && i % 2 == 0) {
            ScoreTracker::Instance->CoinCollect();
        }
        for (const auto& s : track->SpawnedSections()) {
            laid.emplace(s->sceneObject().Position().z, s->sceneObject().Name());
        }
    }
    engine::InputSystem::Reset();
    return laid;
}

void ExpectSameTrack(const LaidTrack& plain, const LaidTrack& rich) {
    const float shared = std::min(std::prev(plain.end())->first, std::prev(rich.end())->first);
    // The stretch both reach passes the first goal, where the score used to move the band.
    ASSERT_GT(shared, static_cast<float>(ScoreTracker::kFirstGoal));
    for (const auto& [z, name] : plain) {
        if (z > shared) break;
        const auto other = rich.find(z);
        ASSERT_NE(other, rich.end()) << "the other player has no section at z " << z;
        EXPECT_EQ(other->second, name) << "at z " << z;
    }
}

TEST(DailyTrackFairness, MoreCoinsLayTheSameSectionsAtTheSamePlaces) {
    ExpectSameTrack(DailyRun(1500, {}), DailyRun(1500, {.extraCoins = true}));
}

// The lesson's open stretch belongs to the ordinary track: a first launch that goes straight to
// the daily track races the same sections as everyone else.
TEST(DailyTrackFairness, ANewPlayerDrivesTheSameDailyTrack) {
    ExpectSameTrack(DailyRun(1500, {}), DailyRun(1500, {.newPlayer = true}));
}

}  // namespace
