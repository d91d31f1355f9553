// StarBehaviour: one star of the end screen. Once activated it follows the count's ticks and
// grows its fill image until the score reaches its required score; a skipped count fills it at
// once to the fraction the end score reaches. OnStarFilled names the star that has just become
// full during a count (never on a skip).
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/events/Subscriptions.h"
#include "engine/render/Animator.h"

class StarBehaviour : public engine::Component {
    ENGINE_COMPONENT(StarBehaviour)
public:
    using StarFilledEvent = void(StarBehaviour& star);
    static inline engine::Event<StarBehaviour&> OnStarFilled;
    static constexpr const char* IS_FILLED = "isFilled";

    int32_t requiredScore = 0;
    engine::Ref<engine::Animator> starAnimator;
    engine::Ref<engine::SceneObject> fillingStar;
    bool isFilling = false;
    int32_t scoreWhenStartedFilling = 0;
    int32_t startingScore = 0;
    // The star before this one in the row: when set, a skipped count fills this star from that
    // star's required score, so the starting score is not written twice.
    engine::Ref<StarBehaviour> previousStar;

    int32_t RequiredScore() const { return requiredScore; }
    const engine::Ref<engine::Animator>& StarAnimator() const { return starAnimator; }
    const engine::Ref<engine::SceneObject>& FillingStar() const { return fillingStar; }
    bool IsFilling() const { return isFilling; }
    int32_t StartingScore() const {
        return previousStar ? previousStar->requiredScore : startingScore;
    }
    int32_t ScoreWhenStartedFilling() const { return scoreWhenStartedFilling; }

    void OnActivateStarHandler(StarBehaviour* star, int32_t score);
    void OnScoreTickHandler(int32_t score);
    void OnFinishedTickingHandler() { isFilling = false; }
    void UpdateScore(float score);
    void ActivateFillingStar();
    void DeactivateFillingStar();
    void FillStar(int32_t score);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void SetFill(float f);

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
