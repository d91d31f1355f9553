/*
 * Plays games without a player at the controls and prints what came of them, one line per run and
 * a summary. PlayRun() builds a fresh scene from a seed, lets a pilot steer it at a fixed frame
 * length and gathers the result partly from collision events and partly by looking at the car and
 * track after each frame. RunSeries() calls it with consecutive seeds and takes its medians and
 * counts from the collected results. The events and several components are reached through
 * statics, so runs go one after another, and each drops its subscriptions before it returns.
 */
#include "app/RunSeries.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/daily/DailyChallenge.h"
#include "game/daily/DailyTrack.h"
#include "game/player/PlayerController.h"
#include "game/run/FirstRunLesson.h"
#include "game/score/ScoreTracker.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/SectionManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

template <class T>
T Median(std::vector<T> v) {
    // Takes a copy because sorting reorders it. An even count gives the upper of the two middle
    // values: for 1, 2, 3, 4 the index is 2 and the answer 3.
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The game's own info lines would drown the report; warnings and errors still show.
class QuietLog {
public:
    QuietLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Warning); }
    // Sets Info outright rather than the level found at construction.
    ~QuietLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Names what the car hit, where, and in what state the car was.
std::string DescribeCrash(const engine::SceneObject& hit, const PlayerController& car) {
    // The collider hit may be a child of the obstacle, so section and mover are looked up through
    // its parents. A hit outside any section just leaves that part of the text out.
    const TrackSection* section = hit.GetComponentInParent<TrackSection>();
    const char* kind = hit.GetComponentInParent<ObstacleMoveBehaviour>()         ? " (slider)"
                       : hit.GetComponentInParent<ObstacleRotatationBehaviour>() ? " (arm)"
                                                                                 : "";
    std::string out = fmt::format("{}{}", hit.Name(), kind);
    if (section) {
        const engine::SceneObject& s = section->sceneObject();
        // A negative x scale marks a section laid mirrored. The metres are the car's z less the
        // section's, so they can be compared between runs wherever the section was placed.
        out +=
            fmt::format(" in {}{}, {:.0f} m in", s.Name(), s.localScale().x < 0 ? " mirrored" : "",
                        car.sceneObject().Position().z - s.Position().z);
    }
    out += fmt::format(", car x {:.1f} heading {:.0f}", car.sceneObject().Position().x,
                       car.currentAngle);
    for (const engine::Ref<Effect>& e : car.effectType) {
        if (e) out += ", " + e->effectName;
    }
    return out;
}

}  // namespace

std::string SkillName(Pilot::Skill skill) {
    switch (skill) {
        case Pilot::Skill::Idle:
            return "idle";
        case Pilot::Skill::Cautious:
            return "cautious";
        case Pilot::Skill::Lesson:
            return "lesson";
        case Pilot::Skill::Good:
            break;
    }
    return "good";
}

// Plays one run and returns its figures. Input state and random seed are set before the scene is
// built, so that whatever the building draws from the generator also follows from the seed.
// Without a car in the scene the loop is skipped and score, coins and frames are still filled in.
RunResult PlayRun(uint64_t seed, Pilot::Skill skill, int maxFrames, bool lesson,
                  std::optional<engine::DateTime> daily) {
    RunResult r;
    r.seed = seed;
    engine::InputSystem::Reset();
    engine::Random::Seed(seed);
    engine::Scene scene;
    Pilot pilot(skill);
    // Without this the pilot would tap for a new run after the crash.
    pilot.stopAfterCrash = true;
    scene.SetInputStep([&] { pilot.Step(scene); });
    BuildGameScene(scene, Driver::Machine, lesson ? Lesson::Take : Lesson::Skip);
    if (DailyChallenge* challenge = scene.FindComponent<DailyChallenge>(); challenge && daily)
        challenge->Play(*daily, DailyChallenge::Runs::Every);
    int coins = 0;
    // The handlers capture locals by reference, so the tokens are kept to unsubscribe them before
    // those locals go.
    const auto token =
        CollectableCollisionBehavior::OnCollisionEvent.Subscribe([&](Collectable&) { ++coins; });
    const PlayerController* car = scene.FindComponent<PlayerController>();
    auto crashed = [&](const engine::SceneObject& hit) {
        // Only the first hit while the car is being driven is kept; later contacts cannot
        // overwrite the cause.
        if (car && car->playerActive && r.crashCause.empty())
            r.crashCause = DescribeCrash(hit, *car);
    };
    const auto wallToken = BoundaryCollisionBehaviour::OnCollisionEvent.Subscribe(
        [&](engine::SceneObject& wall) { crashed(wall); });
    const auto blockToken =
        ObstacleCollisionBehaviour::OnCollisionEvent.Subscribe([&](Obstacle& o) {
            // Hits on other obstacle types do not count as the cause of a crash.
            if (o.type == ObstacleType::Large) crashed(o.sceneObject());
        });
    const SectionManager* track = scene.FindComponent<SectionManager>();
    const float startZ = car ? car->sceneObject().Position().z : 0.0f;
    bool started = false;
    // Up to 2 s of waiting for the press, then the run.
    for (int frame = 0; car && frame < maxFrames + 120; ++frame) {
        scene.RunFrame(kFrame);
        if (!started && car->playerActive) started = true;
        if (!started) continue;
        ++r.frames;
        const int d = track ? track->currentDifficulty : 1;
        // A negative entry means the level was not reached yet. If the difficulty goes from 1
        // straight to 3, levels 2 and 3 both get this frame.
        for (int k = 2; k <= std::min(d, 5); ++k) {
            if (r.reachedAt[k] < 0) r.reachedAt[k] = r.frames;
        }
        r.difficulty = std::max(r.difficulty, d);
        // Notes the first counted frame on which the lesson is no longer pending.
        if (lesson && r.lessonDoneAt < 0 && FirstRunLesson::Instance &&
            !FirstRunLesson::Instance->pending()) {
            r.lessonDoneAt = r.frames;
        }
        // Tested before the frame limit, so a crash on the very last frame is reported as a crash
        // and not as "(limit)".
        if (!car->playerActive) {
            r.crashed = true;
            break;
        }
        if (r.frames >= maxFrames) break;
    }
    CollectableCollisionBehavior::OnCollisionEvent.Unsubscribe(token);
    BoundaryCollisionBehaviour::OnCollisionEvent.Unsubscribe(wallToken);
    ObstacleCollisionBehaviour::OnCollisionEvent.Unsubscribe(blockToken);
    r.coins = coins;
    // Read while the scene still exists, since the tracker is found through its static instance.
    r.score = ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
    r.distance = car ? car->sceneObject().Position().z - startZ : 0.0f;
    engine::InputSystem::Reset();
    return r;
}

int RunSeries(int runs, uint64_t firstSeed, Pilot::Skill skill, int maxFrames, bool lesson,
              std::optional<engine::DateTime> daily) {
    std::vector<RunResult> results;
    for (int i = 0; i < runs; ++i) {
        RunResult r;
        {
            QuietLog quiet;
            // Run i uses firstSeed + i, so the seed printed for a run is enough to play it again
            // alone with the same settings.
            r = PlayRun(firstSeed + static_cast<uint64_t>(i), skill, maxFrames, lesson, daily);
        }
        results.push_back(r);
        // Frames become seconds through `kFrame`: 3600 frames print as 60 s.
        const std::string top =
            r.reachedAt[5] >= 0
                ? fmt::format(" (5 at {:.0f} s)", static_cast<float>(r.reachedAt[5]) * kFrame)
                : "";
        const std::string taught = !lesson ? ""
                                   : r.lessonDoneAt < 0
                                       ? ", lesson not done"
                                       : fmt::format(", lesson done at {:.1f} s",
                                                     static_cast<float>(r.lessonDoneAt) * kFrame);
        // "(limit)" stands for any run without a crash, including one that never started and shows
        // 0 frames.
        std::puts(fmt::format("run {} seed {}: score {} m, distance {:.0f} m, coins {}, "
                              "difficulty {}{}, frames {}{}{}",
                              i + 1, r.seed, ScoreTracker::WholeMetres(r.score), r.distance,
                              r.coins, r.difficulty, top, r.frames, r.crashed ? "" : " (limit)",
                              taught)
                      .c_str());
        if (r.crashed && !r.crashCause.empty())
            std::puts(fmt::format("  crash: {}", r.crashCause).c_str());
    }
    std::vector<float> scores, distances, seconds;
    int within200 = 0;
    for (const RunResult& r : results) {
        scores.push_back(r.score);
        distances.push_back(r.distance);
        seconds.push_back(static_cast<float>(r.frames) * kFrame);
        // Runs that ended at the frame limit are left out, however short their distance.
        within200 += r.crashed && r.distance < 200.0f ? 1 : 0;
    }
    std::string reached;
    for (int d = 2; d <= 5; ++d) {
        // The median covers only the runs that reached this difficulty, so it has to be read
        // together with the count beside it.
        std::vector<float> at;
        for (const RunResult& r : results) {
            if (r.reachedAt[d] >= 0) at.push_back(static_cast<float>(r.reachedAt[d]) * kFrame);
        }
        reached += fmt::format("{}difficulty {} in {} runs", d == 2 ? "" : "; ", d, at.size());
        if (!at.empty()) reached += fmt::format(" (median at {:.0f} s)", Median(at));
    }
    if (lesson) {
        const auto done = std::count_if(results.begin(), results.end(),
                                        [](const RunResult& r) { return r.lessonDoneAt >= 0; });
        reached += fmt::format("; lesson done in {} runs", done);
    }
    // With no runs both iterators are end(), which is why the summary checks `runs` before reading
    // them.
    const auto [lo, hi] = std::minmax_element(scores.begin(), scores.end());
    if (daily) std::puts(fmt::format("track: {}", DailyBoard(*daily)).c_str());
    std::puts(fmt::format("summary: {} runs ({}): score median {:.0f} m (min {:.0f}, max {:.0f}); "
                          "run median {:.0f} s; crashed within 200 m: {}; {}",
                          runs, SkillName(skill), Median(scores), runs ? *lo : 0.0f,
                          runs ? *hi : 0.0f, Median(seconds), within200, reached)
                  .c_str());
    std::fflush(stdout);
    // The result does not depend on how the runs went; a crash is an ordinary outcome here.
    return 0;
}
