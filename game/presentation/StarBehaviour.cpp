/*
 * Turns score ticks into the scale of a star's fill object, from 0 when filling starts to 1 at
 * requiredScore. Activation records the score it starts from, and isFilling then lets ticks
 * through until the star is full or the count finishes or is skipped. The isFilled flag on the
 * animator is separate from the scale: a counted fill sets it, while a skipped count changes just
 * the scale.
 */
#include "game/presentation/StarBehaviour.h"

#include <algorithm>

#include "engine/events/BoundEvent.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/run/GameManager.h"

namespace {
const bool kBindable =
    engine::RegisterOperation<&StarBehaviour::OnActivateStarHandler>("OnActivateStarHandler") &&
    engine::RegisterOperation<&StarBehaviour::OnFinishedTickingHandler>(
        "OnFinishedTickingHandler") &&
    engine::RegisterOperation<&StarBehaviour::UpdateScore>("UpdateScore");
}  // namespace

void StarBehaviour::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "requiredScore", requiredScore);
    engine::Visit(v, "starAnimator", starAnimator);
    engine::Visit(v, "fillingStar", fillingStar);
    engine::Visit(v, "startingScore", startingScore);
    engine::Visit(v, "previousStar", previousStar);
}

void StarBehaviour::OnEnable() {
    subscriptions.Add<&StarBehaviour::OnScoreTickHandler>(ScoreTickerBehaviour::OnTick, this);
    subscriptions.Add<&StarBehaviour::FillStar>(ScoreTickerBehaviour::OnTickerSkipped, this);
    subscriptions.Add<&StarBehaviour::DeactivateFillingStar>(GameManager::OnGameReset, this);
    if (starAnimator) starAnimator->SetBool(IS_FILLED, false);
}

void StarBehaviour::OnActivateStarHandler(StarBehaviour* star, int32_t score) {
    // The handler is told which star is meant, so one call can reach several stars and the others
    // ignore it.
    if (star != this) return;
    isFilling = true;
    scoreWhenStartedFilling = score;
    ActivateFillingStar();
}

void StarBehaviour::OnScoreTickHandler(int32_t score) {
    if (!isFilling) return;
    // Activated at 100 with 300 required, a tick of 150 gives 50 / 200, a quarter full.
    const int32_t span = requiredScore - scoreWhenStartedFilling;
    // A star activated at its own required score is full at once (rather than 0 / 0).
    const float f =
        span > 0 ? static_cast<float>(score - scoreWhenStartedFilling) / static_cast<float>(span)
                 : 1.0f;
    SetFill(f);
    if (f >= 1.0f) {
        // Cleared before the event goes out, so later ticks return early and one activation raises
        // OnStarFilled once.
        isFilling = false;
        if (starAnimator) starAnimator->SetBool(IS_FILLED, true);
        OnStarFilled.Raise(*this);
    }
}

void StarBehaviour::UpdateScore(float score) {
    if (starAnimator) starAnimator->SetBool(IS_FILLED, score >= static_cast<float>(requiredScore));
}

void StarBehaviour::ActivateFillingStar() {
    if (!fillingStar) return;
    fillingStar->SetActive(true);
    fillingStar->SetLocalScale(engine::Vector3(0.0f));
}

void StarBehaviour::DeactivateFillingStar() {
    if (fillingStar) fillingStar->SetActive(false);
}

void StarBehaviour::FillStar(int32_t score) {
    const int32_t from = StartingScore();
    // An end score that does not pass this star's start leaves the star as it was.
    if (from >= score) return;
    isFilling = false;
    if (fillingStar) fillingStar->SetActive(true);
    const int32_t span = requiredScore - from;
    const float f = span > 0 ? static_cast<float>(score - from) / static_cast<float>(span) : 1.0f;
    // From 100 to 300, an end score of 250 gives 0.75, and 500 gives 2.0, held at 1.
    SetFill(std::clamp(f, 0.0f, 1.0f));
}

void StarBehaviour::SetFill(float f) {
    if (fillingStar) fillingStar->SetLocalScale(engine::Vector3(f));
}
