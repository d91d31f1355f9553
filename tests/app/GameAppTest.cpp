/*
 * Plays the headless game twice from one seed and once from another, then compares what came out.
 * PlayHeadless builds a fresh app on its own data folder, runs it in batches of frames and returns
 * a RunRecord of the car, the score and the track. Input state is static, so it is reset before
 * the app is built and again after the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

struct RunRecord {
    engine::Vector3 carPosition;
    float score;
    std::vector<std::string> sections;  // name and mirroring of every section laid so far

    bool operator==(const RunRecord&) const = default;
};

RunRecord PlayHeadless(uint64_t seed, int frames) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.demo = true;  // the good pilot: it drives through the whole track
    options.fixedDt = true;
    GameApp app(options);
    RunRecord r;
    auto* track = app.scene().FindComponent<SectionManager>();
    auto note = [&] {
        for (const auto& s : track->spawnedSections) {
            std::string entry = s->sceneObject().Name() +
                                (s->sceneObject().localScale().x < 0 ? " mirrored" : "") + " at " +
                                std::to_string(s->sceneObject().Position().z);
            // A section that still stands is met again at each sample. Its z in the entry keeps
            // two sections of the same name apart.
            if (std::find(r.sections.begin(), r.sections.end(), entry) == r.sections.end()) {
                r.sections.push_back(entry);
            }
        }
    };
    note();
    // Frames round up to whole batches: 900 gives 15 batches of 60. Sampling after each batch also
    // records sections that are removed before the run ends.
    for (int i = 0; i < frames; i += 60) {
        EXPECT_EQ(app.RunHeadless(60), 0);
        note();
    }
    r.carPosition = app.scene().FindComponent<PlayerController>()->sceneObject().Position();
    r.score = ScoreTracker::Instance->currentScore;
    engine::InputSystem::Reset();
    return r;
}

TEST(GameApp, TheSameSeedWithFixedFramesPlaysTheSameRunBitForBit) {
    engine::LogCapture log;
    const RunRecord a = PlayHeadless(7, 900);
    const RunRecord b = PlayHeadless(7, 900);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "seed 7"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayGame"));
    EXPECT_GT(a.score, 30.0f) << "the pilot drove";
    EXPECT_EQ(a.carPosition, b.carPosition);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.sections, b.sections);

    const RunRecord other = PlayHeadless(8, 900);
    EXPECT_NE(a.sections, other.sections) << "the seed decides the track";
}

}  // namespace
