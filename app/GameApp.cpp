/*
 * Builds the game scene from the options and runs it frame by frame, with or without a window. The
 * constructor settles the seed and the frame timing, picks who drives, and hooks input and drawing
 * into the scene before loading it. RunFrame then advances the scene and the frame counter, which
 * replay and recording share as their position. LogSummary closes a run: it checks a replay's
 * score, saves a recording and yields the exit status. Failures during construction are kept in
 * failure_, not thrown.
 */
#include "app/GameApp.h"

#include <thread>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "game/daily/DailyChallenge.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"

namespace {
// Ticks of the system clock since its epoch, so separate launches get different seeds when none is
// given.
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

GameApp::GameApp(const AppOptions& options)
    : options_(options), seed_(options.seed.value_or(ClockSeed())) {
    if (!options_.replay.empty()) {
        // A recording that can't be loaded ends construction here, with no scene built and no
        // input or render step set.
        if (!recording_.Load(options_.replay, failure_)) return;
        // The recording's seed replaces one given by --seed, and its screen size is set before the
        // scene is built, so that the run starts from the recorded conditions.
        seed_ = recording_.seed;
        engine::Screen::SetSize(recording_.screenWidth, recording_.screenHeight);
        engine::Log::Info(
            fmt::format("replaying {} ({} frames)", options_.replay, recording_.frames));
    }
    // A recording plays back exactly only with the frame times it was made with.
    if (!options_.record.empty() || !options_.replay.empty()) options_.fixedDt = true;
    // The track is drawn while the scene loads, so the generator is seeded first.
    engine::Random::Seed(seed_);
    engine::Log::Info(fmt::format("seed {}", seed_));
    // At most one machine driver is made. A replay wins over the demo pilot, and that over the
    // autopilot, so two of them never press keys in the same frame.
    if (!options_.replay.empty()) {
        replay_.emplace(recording_);
    } else if (options_.demo) {
        pilot_.emplace(Pilot::SkillNamed(options_.pilot));
    } else if (options_.autoplay) {
        autopilot_.emplace();
    }
    if (!options_.record.empty()) {
        // Found out now, not after the run has been played for nothing.
        if (std::string why; !Recording::CanWrite(options_.record, why)) {
            failure_ = "the recording cannot be written: " + why;
            return;
        }
        recording_.seed = seed_;
        recording_.screenWidth = engine::Screen::Width();
        recording_.screenHeight = engine::Screen::Height();
        recorder_.emplace(recording_, framesRun_);
    }
    // The window's events come first in the frame, then the machine driver's keys. framesRun_ is
    // raised only after the scene's frame, so the replay sees 0 during the first one.
    scene_.SetInputStep([this] {
        if (input_) input_();  // a replay keeps the window's events out
        if (replay_) replay_->Step(framesRun_);
        if (pilot_) pilot_->Step(scene_);
        if (autopilot_) autopilot_->Step(scene_);
    });
    // Without a frontend render_ is empty, so a headless run skips both the drawing and the
    // overlay's formatting.
    scene_.SetRenderStep([this] {
        if (!render_) return;
        if (options_.debugOverlay) overlay_.Update(scene_);
        render_();
    });
    // A pilot or a recording drives by keys, which no panel waiting for a player may hold back
    // (a recording would otherwise depend on the recorder's files).
    const engine::SceneLoadResult loaded = BuildGameScene(
        scene_, replay_ || pilot_ || autopilot_ || recorder_ ? Driver::Machine : Driver::Player,
        options_.lesson ? Lesson::Take : Lesson::AsStored);
    if (!loaded.read || loaded.objects == 0 || loaded.refused > 0) {
        failure_ = fmt::format(
            "the game's scene cannot be loaded ({} objects loaded, {} refused; see the messages "
            "above)",
            loaded.objects, loaded.refused);
    }
    if (DailyChallenge* daily = scene_.FindComponent<DailyChallenge>(); daily && options_.daily)
        daily->Play(*options_.daily, DailyChallenge::Runs::Every);
    engine::RecycledBlocks::KeepSpare();  // the first runs' peaks come from blocks at hand
}

// Saves a recording that LogSummary has not, for instance when the run is left early.
GameApp::~GameApp() {
    SaveRecording();
}

float GameApp::Score() const {
    return ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
}

// Writes the recording at most once. A later call, such as the destructor's after LogSummary,
// returns the first outcome without saving again.
bool GameApp::SaveRecording() {
    if (!recorder_ || saved_) return recordingWritten_;
    saved_ = true;
    // The recorder is destroyed before the frame count and score are filled in, so it is gone by
    // the time the recording is saved.
    recorder_.reset();
    recording_.frames = framesRun_;
    recording_.score = Score();
    std::string why;
    if (recording_.Save(options_.record, why)) {
        engine::Log::Info(fmt::format("recorded {} frames to {}", framesRun_, options_.record));
    } else {
        engine::Log::Error(fmt::format("the recording cannot be written: {}", why));
        recordingWritten_ = false;
    }
    return recordingWritten_;
}

void GameApp::SetFrontend(std::function<void()> input, std::function<void()> render) {
    input_ = std::move(input);
    render_ = std::move(render);
}

// The first frame has no earlier one to measure from and uses the fixed step. Otherwise the time
// spent loading would not be known here, and the steady clock keeps later differences from going
// negative.
float GameApp::NextFrameSeconds() {
    if (options_.fixedDt) return AppOptions::kFixedDt;
    const auto now = std::chrono::steady_clock::now();
    const float seconds =
        lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : AppOptions::kFixedDt;
    lastFrame_ = now;
    return seconds;
}

void GameApp::RunFrame(float seconds) {
    scene_.RunFrame(seconds);
    // What the saved progress draws on the first frame (a new day's quests) depends on the
    // player's files, not the seed; the track after it must not, or a replay would differ.
    if (framesRun_ == 0) engine::Random::Seed(seed_ ^ 0x9e3779b97f4a7c15ull);
    ++framesRun_;
}

// A negative frame count means none was given. A screenshot request still lets the whole run play,
// and then turns the exit status into 1.
int GameApp::RunHeadless() {
    const int status =
        RunHeadless(options_.frames >= 0 ? options_.frames : AppOptions::kHeadlessFrames);
    if (options_.screenshot.empty()) return status;
    engine::Log::Error("no window, so no screenshot: " + options_.screenshot);
    return 1;
}

int GameApp::RunHeadless(int frames) {
    using Clock = std::chrono::steady_clock;
    const auto tick = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(AppOptions::kFixedDt));
    auto due = Clock::now();
    // A replay runs for exactly the recorded number of frames, whatever --frames says, because the
    // final scores are compared.
    if (replay_) frames = recording_.frames;
    for (int i = 0; i < frames; ++i) {
        if (!options_.fixedDt) {
            // The due time grows from the previous due time, not from now, so delays don't add up.
            // With steps of about 17 ms, a frame that takes 30 ms makes the next due time already
            // past, and that frame starts without sleeping. Fixed-step runs skip the wait and go
            // as fast as they can.
            due += tick;
            std::this_thread::sleep_until(due);
        }
        RunFrame(NextFrameSeconds());
    }
    return LogSummary();
}

int GameApp::LogSummary() {
    const float score = Score();
    int status = 0;
    if (replay_) {
        // The scores are compared exactly, since a replay repeats the same seed and frame times.
        // The {:a} format prints the float in hexadecimal, so a difference in the last bit shows
        // even where two decimals look equal. A recording without a score is not compared and
        // leaves the status at 0.
        if (recording_.score && *recording_.score == score) {
            engine::Log::Info(
                fmt::format("replay matches the recording: score {:a} ({:.2f} m)", score, score));
        } else if (recording_.score) {
            engine::Log::Error(
                fmt::format("replay differs from the recording: score {:a}, recorded {:a}", score,
                            *recording_.score));
            status = 1;
        }
    }
    // Must come after the comparison: when a replay is itself being recorded, SaveRecording
    // overwrites recording_.score with the current score, and the check would then compare that
    // score with itself.
    if (!SaveRecording()) status = 1;
    const PlayerController* car = scene_.FindComponent<PlayerController>();
    // Without a car the summary reports the origin.
    const engine::Vector3 p = car ? car->sceneObject().Position() : engine::Vector3(0.0f);
    engine::Log::Info(fmt::format(
        "finished: {} frames, {:.1f} s, score {} m, car at x {:.2f} z {:.1f}", framesRun_,
        engine::Time::RealNow(), ScoreTracker::WholeMetres(score), p.x, p.z));
    return status;
}
