// RunSeries: plays runs headless, one fresh scene per seed, with a Pilot of a given skill, and
// reports each run and a summary, for tuning the track. A run lasts from the pilot's first press
// to the crash, or `maxFrames` frames of 1/60 s.
//
//   skidway --headless --runs 50 --seed 1 --pilot good
//   run 1 seed 1: score 812 m, distance 701 m, coins 11, difficulty 5 (5 at 24 s), frames 2390
//     crash: Block (slider) in Gauntlet mirrored, 31 m in, car x 2.4 heading -12, oil
//   ...
//   summary: 50 runs (good): score median 812 m (min 95, max 4100), ...
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Pilot.h"
#include "engine/platform/DateTime.h"

struct RunResult {
    uint64_t seed = 0;
    float score = 0;
    float distance = 0;
    int coins = 0;
    int difficulty = 1;  // the highest reached
    int frames = 0;      // from the press to the crash (or the limit)
    bool crashed = false;
    // Frames from the press until each difficulty was reached (index 1..5; -1: never).
    std::array<int, 6> reachedAt{-1, 0, -1, -1, -1, -1};
    // What ended the run, for finding unfair sections: "<piece> in <section>[ mirrored] ...".
    std::string crashCause;
    // With the lesson: frames from the press until it was done (-1: never).
    int lessonDoneAt = -1;
};

// `lesson`: the run starts as a first launch's, on the lesson's stretch. With `daily` the track
// is that day's daily track (the seed then only draws the rest).
RunResult PlayRun(uint64_t seed, Pilot::Skill skill, int maxFrames, bool lesson = false,
                  std::optional<engine::DateTime> daily = std::nullopt);

// One line per run, then the summary; the program's exit code (0).
int RunSeries(int runs, uint64_t firstSeed, Pilot::Skill skill, int maxFrames, bool lesson = false,
              std::optional<engine::DateTime> daily = std::nullopt);

std::string SkillName(Pilot::Skill skill);
