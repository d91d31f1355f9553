// A seeded run plays the same on every CPU the game ships for (shared seeds, replays): the
// floating-point results of a long autopiloted run are compared bit for bit between builds.
// scripts/test-arm64 writes the fingerprint from the host's build (SKIDWAY_RUN_FINGERPRINT_WRITE)
// and checks it in the arm64 build under qemu (SKIDWAY_RUN_FINGERPRINT_CHECK).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"
#include "tests/support/HeadlessRun.h"

namespace {

std::string RunFingerprint(uint64_t seed, int frames) {
    test::ScopedDataDir data;
    engine::InputSystem::Reset();
    GameApp app(test::HeadlessAutoplay(seed));
    app.RunHeadless(frames);
    const engine::Vector3 car =
        app.scene().FindComponent<PlayerController>()->sceneObject().Position();
    // Hexadecimal floats: every bit shows.
    std::string print = fmt::format("seed {}: car {:a} {:a} {:a} score {:a}\n", seed, car.x, car.y,
                                    car.z, ScoreTracker::Instance->currentScore);
    for (const auto& s : app.scene().FindComponent<SectionManager>()->spawnedSections) {
        print += fmt::format("  {} {:a} {:a}\n", s->sceneObject().Name(),
                             s->sceneObject().Position().z, s->sceneObject().localScale.x);
    }
    engine::InputSystem::Reset();
    return print;
}

TEST(CrossCpuRun, ALongSeededRunMatchesTheOtherBuildBitForBit) {
    const char* write = std::getenv("SKIDWAY_RUN_FINGERPRINT_WRITE");
    const char* check = std::getenv("SKIDWAY_RUN_FINGERPRINT_CHECK");
    if (!write && !check) GTEST_SKIP() << "compares two builds; run by scripts/test-arm64";
    const std::string print = RunFingerprint(7, 3000) + RunFingerprint(42, 3000);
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

}  // namespace
