// ModeOptions: the command line of the program's modes beside plain play: tuning runs
// (--runs, --pilot), the demo (--demo, --pilot), recording and replaying a run (--record,
// --replay), the daily track (--daily). Header-only, for the command line (CommandLine.cpp) and
// main.cpp.
#pragma once

#include <limits>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameApp.h"
#include "app/Pilot.h"
#include "app/RunSeries.h"
#include "game/daily/DailyTrack.h"

inline constexpr int kSeriesFrameLimit = 60 * 60 * 10;  // ten minutes of 1/60 s frames

inline void AddModeOptions(CLI::App& cli, AppOptions& app) {
    cli.add_option("--runs", app.runs,
                   "Play N runs headless with the pilot, seeds from --seed (default 1) on, one "
                   "line per run and a summary; --frames caps each run (default 10 minutes)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--pilot", app.pilot,
                   "The pilot of --runs and --demo: idle, cautious, good (default), or lesson "
                   "(does what the first run's lesson says, then drives as good; takes the lesson)")
        ->check(CLI::IsMember({"idle", "cautious", "good", "lesson"}));
    cli.add_flag("--lesson", app.lesson,
                 "The pilots, the demo and replays play a first launch's run, with the lesson "
                 "(else they play as a returning player)");
    cli.add_flag("--demo", app.demo, "The pilot drives, run after run");
    cli.add_option("--record", app.record,
                   "Write the seed and every input event with its frame to FILE");
    cli.add_option("--replay", app.replay,
                   "Play a recorded run back (its seed and inputs; fixed 1/60 s frames)")
        ->excludes("--record");
    cli.add_option_function<std::string>(
           "--daily",
           [&app](const std::string& date) {
               app.daily = ParseDailyDate(date);
               if (!app.daily) {
                   throw CLI::ValidationError("--daily: " + date +
                                              " is not a date of the form YYYY-MM-DD");
               }
           },
           "Drive that day's daily track (YYYY-MM-DD) in every run of --runs, --demo or a "
           "headless run: the same date gives the same track on every build")
        ->excludes("--record")
        ->excludes("--replay");
}

// A replay, the demo and tuning runs are machine play: on a copy of the player's data.
inline bool PlaysOnScratchData(const AppOptions& app) {
    return !app.replay.empty() || app.demo || app.runs > 0;
}

// The --runs mode, when asked for: its exit code; otherwise -1.
inline int RunModes(const AppOptions& app) {
    if (app.runs <= 0) return -1;
    const Pilot::Skill skill = Pilot::SkillNamed(app.pilot);
    return RunSeries(app.runs, app.seed.value_or(1), skill,
                     app.frames > 0 ? app.frames : kSeriesFrameLimit,
                     app.lesson || skill == Pilot::Skill::Lesson, app.daily);
}
