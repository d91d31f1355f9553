// Test support: the options of a seeded, autopiloted headless run with fixed frame times, the
// run the determinism and life-cycle tests play.
#pragma once

#include <cstdint>

#include "app/GameApp.h"

namespace test {

// Nobody drives: the test plays the run's moments itself.
inline AppOptions HeadlessGame(uint64_t seed) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.fixedDt = true;
    return options;
}

inline AppOptions HeadlessAutoplay(uint64_t seed) {
    AppOptions options = HeadlessGame(seed);
    options.autoplay = true;
    return options;
}

}  // namespace test
