// Test support: the options of a seeded, autopiloted headless run with fixed frame times, the
// run the determinism and life-cycle tests play.
#pragma once

#include <cstdint>

#include "app/GameApp.h"

namespace test {

inline AppOptions HeadlessAutoplay(uint64_t seed) {
    AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.autoplay = true;
    options.fixedDt = true;
    return options;
}

}  // namespace test
