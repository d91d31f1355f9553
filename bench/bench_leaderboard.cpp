// The run's end against a board another program holds locked: what SubmitScore costs the
// thread that calls it (the frame's). A second connection holds a write transaction for the
// whole measurement, as another program writing the board would.
//
//   build/bench_leaderboard
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/backend/posix/SqliteLeaderboard.h"

namespace {

void BM_SubmitScoreWhileTheBoardIsLocked(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "skidway-bench-leaderboard";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "leaderboard.db";
    {
        engine::SqliteLeaderboard boards(file, "Bob");
        boards.SignInSilently(nullptr);
        boards.SubmitScore("b", 7, nullptr);
    }
    {
        engine::SqliteLeaderboard boards(file, "Ada");
        boards.SignInSilently(nullptr);
        if (!boards.IsOpen()) state.SkipWithError("the board did not open");
        // Taken once the board is open, as by a program that opens it while the game runs.
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE scores SET score = score;", nullptr, nullptr,
                     nullptr);
        std::int64_t score = 0;
        for (auto _ : state)
            boards.SubmitScore("b", ++score, nullptr);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::filesystem::remove_all(folder);
}
// A fixed count: every submit queued here is written once the board is free, and the old
// synchronous submit took a second each.
BENCHMARK(BM_SubmitScoreWhileTheBoardIsLocked)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
