/*
 * CountScore copies the end score and the old high score from the tracker, subscribes the skip
 * press and starts the ScoreTicker coroutine, which raises the tick events, writes the text,
 * activates stars and waits between ticks. The coroutine finishes through EndCount; a press goes
 * to SkipCounting, which stops it instead. Both endings unsubscribe the press, call SetHighScore
 * and clear newHighScoreAchieved for the next count.
 */
#include "game/presentation/ScoreTickerBehaviour.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "game/presentation/TextFormat.h"
#include "game/score/ScoreTracker.h"

namespace {
// Registers CountScore by name while statics are initialised; the constant exists to give that
// call a place to run.
const bool kBindable = engine::RegisterOperation<&ScoreTickerBehaviour::CountScore>("CountScore");
const engine::Color kGold{255 / 255.0f, 236 / 255.0f, 108 / 255.0f, 1.0f};
}  // namespace

void ScoreTickerBehaviour::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "scoreText", scoreText);
    engine::Visit(v, "stars", stars);
    engine::Visit(v, "tickIntervalInSeconds", tickIntervalInSeconds);
    engine::Visit(v, "onTick", onTick);
    engine::Visit(v, "onActivateStar", onActivateStar);
    engine::Visit(v, "onFinishedTicking", onFinishedTicking);
    engine::Visit(v, "tickTime", tickTime);
    engine::Visit(v, "countStep", countStep);
    engine::Visit(v, "confettiTemplate", confettiTemplate);
}

void ScoreTickerBehaviour::CountScore() {
    if (!touchControls) {
        // Its object has never been active: no press to skip with and no routine to count in.
        engine::Log::Error(
            "ScoreTickerBehaviour: CountScore on an end screen that was never active");
        return;
    }
    currentDisplayingScore = 0;
    const ScoreTracker* score = ScoreTracker::Instance.Get();
    endScore = score ? static_cast<int32_t>(ScoreTracker::WholeMetres(score->currentScore)) : 0;
    highScore =
        score ? static_cast<int32_t>(ScoreTracker::WholeMetres(score->currentHighScore)) : 0;
    // Subscribed before the routine starts, so that EndCount's removal comes after it even if the
    // routine ends without waiting.
    touchControls->Touch().TouchPress().started.Add<&ScoreTickerBehaviour::SkipCounting>(this);
    countRoutine = StartRoutine(ScoreTicker());
}

engine::Routine ScoreTickerBehaviour::ScoreTicker() {
    // The first star supplies the first required score. Without it no tick is shown, but EndCount
    // still runs, so OnTickerFinished is raised and the high score is handled.
    if (stars.empty() || !stars[0]) {
        engine::Log::Error("ScoreTickerBehaviour: no stars to count with");
        EndCount();
        co_return;
    }
    size_t starIndex = 0;
    int32_t requiredScore = stars[0]->RequiredScore();
    const size_t lastStarIndex = stars.size() - 1;
    StarBehaviour* first = stars[0].Get();
    onActivateStar.Invoke(first, 0);
    // An end score of 0 has one tick; it lasts one frame rather than tickTime / 0.
    const float secondsPerMetre = endScore > 0 ? tickTime / static_cast<float>(endScore) : 0.0f;

    for (int32_t i = 0; i <= endScore;) {
        OnTick.Raise(i);
        onTick.Invoke(i);
        // Testing for equality is enough because NextTick never steps over this number. With an
        // old high score of 57 the tick at 58 sets it off, and a run of 57 does not.
        if (i == highScore + 1) {
            OnConfetti.Raise(i);
            engine::Log::Info("Highscore reached");
            SpawnConfetti();
            if (scoreText) scoreText->color = kGold;
            if (!newHighScoreAchieved) {
                OnNewHighScore.Raise(i);
                newHighScoreAchieved = true;
            }
        }
        if (requiredScore < i) {
            if (scoreText) SetText(*scoreText, "{}", i);
        } else {
            if (scoreText) SetText(*scoreText, "{}/{}", i, requiredScore);
            // Reaching one star's score activates the next star: with scores 10 and 30, the first
            // is active from 0 and the second from 10, and past 30 the text shows the number
            // alone. Scores must rise strictly along the list, since a next score that is not
            // above `i` is never matched and the stars after it stay inactive.
            if (i == requiredScore && starIndex != lastStarIndex && stars[starIndex + 1]) {
                ++starIndex;
                requiredScore = stars[starIndex]->RequiredScore();
                StarBehaviour* star = stars[starIndex].Get();
                onActivateStar.Invoke(star, i);
            }
        }
        const bool last = i >= endScore;
        const int32_t next = last ? i : NextTick(i, requiredScore);
        // The wait is proportional to the metres in the coming step, which keeps the total near
        // tickTime whatever countStep is: 300 metres in 3 s make 0.01 s per metre, so a step of 10
        // waits 0.1 s. The last tick is held for one metre's time.
        co_await engine::Seconds{secondsPerMetre * static_cast<float>(last ? 1 : next - i)};
        if (last) break;
        i = next;
    }
    onFinishedTicking.Invoke();
    EndCount();
}

int32_t ScoreTickerBehaviour::NextTick(int32_t i, int32_t requiredScore) const {
    const int32_t step = std::max(countStep, 1);
    // Stops at INT32_MAX instead of overflowing; with the step at least 1, the count moves forward
    // on every tick.
    int32_t next = i > INT32_MAX - step ? INT32_MAX : i + step;
    const int32_t pastHigh = highScore < INT32_MAX ? highScore + 1 : highScore;
    // Pulls `next` back to the nearest required number above `i`. From 10 with a step of 10, a
    // star at 13 and a high score of 11, it goes from 20 to 13 and then to 12.
    for (const int32_t due : {requiredScore, pastHigh, endScore}) {
        if (i < due && due < next) next = due;
    }
    return next;
}

void ScoreTickerBehaviour::EndCount() {
    // Listeners run before SetHighScore, here and in SkipCounting.
    OnTickerFinished.Raise();
    if (scoreText) SetText(*scoreText, "{}", endScore);
    if (ScoreTracker::Instance) ScoreTracker::Instance->SetHighScore();
    touchControls->Touch().TouchPress().started.Remove<&ScoreTickerBehaviour::SkipCounting>(this);
    newHighScoreAchieved = false;
}

void ScoreTickerBehaviour::SkipCounting(const engine::InputAction::CallbackContext&) {
    if (scoreText) SetText(*scoreText, "{}", endScore);
    // Stopped before the events are raised, so no tick follows them. The remaining ticks are
    // dropped, and onFinishedTicking is not invoked on this path.
    StopRoutine(countRoutine);
    OnTickerSkipped.Raise(endScore);
    touchControls->Touch().TouchPress().started.Remove<&ScoreTickerBehaviour::SkipCounting>(this);
    OnTickerFinished.Raise();
    if (ScoreTracker::Instance) ScoreTracker::Instance->SetHighScore();
    newHighScoreAchieved = false;
}

void ScoreTickerBehaviour::SpawnConfetti() {
    if (!confettiTemplate) return;
    const engine::Camera* camera = engine::Camera::Main(*scene());
    const float z = (camera ? camera->sceneObject().Position().z : 0.0f) + 4.0f;
    // One copy two units to each side of centre, their first angles 8 degrees either way from -90
    // so that they mirror each other.
    confettiTemplate->Take(*scene(), {-2, -1, z}, engine::Euler({-98, -90, 90}));
    confettiTemplate->Take(*scene(), {2, -1, z}, engine::Euler({-82, -90, 90}));
}
