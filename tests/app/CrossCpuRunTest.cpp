// A seeded run plays the same on every CPU the game ships for (shared seeds, replays): the
// floating-point results of a long autopiloted run are compared bit for bit between builds.
// scripts/test-arm64 writes the fingerprint from the host's build (SKIDWAY_RUN_FINGERPRINT_WRITE)
// and checks it in the arm64 build under qemu (SKIDWAY_RUN_FINGERPRINT_CHECK).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "game/daily/DailyTrack.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

std::string RunFingerprint(uint64_t seed, int frames,
                           std::optional<engine::DateTime> daily = std::nullopt) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    AppOptions options = test::HeadlessAutoplay(seed);
    options.daily = daily;
    GameApp app(options);
    app.RunHeadless(frames);
    const engine::Vector3 car =
        app.scene().FindComponent<PlayerController>()->sceneObject().Position();
    // Hexadecimal floats: every bit shows.
    std::string print = fmt::format("seed {}: car {:a} {:a} {:a} score {:a}\n", seed, car.x, car.y,
                                    car.z, ScoreTracker::Instance->currentScore);
    for (const auto& s : app.scene().FindComponent<SectionManager>()->spawnedSections) {
        print += fmt::format("  {} {:a} {:a}\n", s->sceneObject().Name(),
                             s->sceneObject().Position().z, s->sceneObject().localScale().x);
    }
    engine::InputSystem::Reset();
    return print;
}

TEST(CrossCpuRun, ALongSeededRunMatchesTheOtherBuildBitForBit) {
    const char* write = std::getenv("SKIDWAY_RUN_FINGERPRINT_WRITE");
    const char* check = std::getenv("SKIDWAY_RUN_FINGERPRINT_CHECK");
    if (!write && !check) GTEST_SKIP() << "compares two builds; run by scripts/test-arm64";
    const std::string print = RunFingerprint(7, 3000) + RunFingerprint(42, 3000) +
                              RunFingerprint(7, 3000, ParseDailyDate("2027-01-04"));
    if (write) {
        std::ofstream(write) << print;
        return;
    }
    std::ifstream in(check);
    ASSERT_TRUE(in) << "no reference fingerprint at " << check;
    std::stringstream reference;
    reference << in.rdbuf();
    EXPECT_EQ(print, reference.str());
}

// Everyone drives the same daily track: the shared seed (which draws the rest) does not move it,
// another date does.
TEST(CrossCpuRun, ADailyTrackIsTheSameWhateverTheSeedAndAnotherDateGivesAnother) {
    const auto day = ParseDailyDate("2027-01-04");
    // Past "seed N": the car, the score and the sections.
    const auto run = [](const std::string& print) { return print.substr(print.find(':')); };
    const auto sections = [](const std::string& print) { return print.substr(print.find('\n')); };
    const std::string first = RunFingerprint(7, 1500, day);
    EXPECT_EQ(run(first), run(RunFingerprint(42, 1500, day)))
        << "the same track, driven the same, ends the same to the bit";
    EXPECT_NE(sections(first), sections(RunFingerprint(7, 1500, ParseDailyDate("2027-01-05"))));
    EXPECT_NE(sections(first), sections(RunFingerprint(7, 1500))) << "not the random track";
}

}  // namespace
