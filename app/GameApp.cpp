#include "app/GameApp.h"

#include <thread>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "game/score/ScoreTracker.h"

namespace {
uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
}  // namespace

GameApp::GameApp(const AppOptions& options)
    : options_(options), seed_(options.seed.value_or(ClockSeed())) {
    // The track is drawn while the scene loads, so the generator is seeded first.
    engine::Random::Seed(seed_);
    engine::Log::Info(fmt::format("seed {}", seed_));
    if (options_.autoplay) autopilot_.emplace();
    scene_.SetInputStep([this] {
        if (input_) input_();
        if (autopilot_) autopilot_->Step(scene_);
    });
    scene_.SetRenderStep([this] {
        if (!render_) return;
        if (options_.debugOverlay) overlay_.Update(scene_);
        render_();
    });
    BuildGameScene(scene_);
}

void GameApp::SetFrontend(std::function<void()> input, std::function<void()> render) {
    input_ = std::move(input);
    render_ = std::move(render);
}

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
    ++framesRun_;
}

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
    for (int i = 0; i < frames; ++i) {
        if (!options_.fixedDt) {
            due += tick;
            std::this_thread::sleep_until(due);
        }
        RunFrame(NextFrameSeconds());
    }
    LogSummary();
    return 0;
}

void GameApp::LogSummary() {
    const float score = ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
    const PlayerController* car = scene_.FindComponent<PlayerController>();
    const engine::Vector3 p = car ? car->sceneObject().Position() : engine::Vector3(0.0f);
    engine::Log::Info(
        fmt::format("finished: {} frames, {:.1f} s, score {:.0f} m, car at x {:.2f} z {:.1f}",
                    framesRun_, engine::Time::RealNow(), score, p.x, p.z));
}
