// ScoreTickerBehaviour: the end screen's count. It counts the run's distance up from 0,
// `countStep` whole metres per tick (a tick also lands on each star's required score, on the
// first metre past the old high score and on the end score), over about `tickTime` seconds,
// activating the stars in turn; passing the old high score sets off confetti, turns the number
// gold and announces a new high score once. A tick lasts at least a frame, so the step keeps a
// long run's count short. A press skips to the end. Either way the count ends with
// OnTickerFinished and SetHighScore.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "game/player/TouchControls.h"
#include "game/presentation/StarBehaviour.h"

class ScoreTickerBehaviour : public engine::Component {
    ENGINE_COMPONENT(ScoreTickerBehaviour)
public:
    using OnTickEvent = void(int32_t score);
    using OnConfettiEvent = void(int32_t score);
    using OnNewHighScoreEvent = void(int32_t score);
    using TickerSkipped = void(int32_t score);
    using TickerFinished = void();

    static inline engine::Event<int32_t> OnTick;
    static inline engine::Event<int32_t> OnConfetti;
    static inline engine::Event<int32_t> OnNewHighScore;
    static inline engine::Event<int32_t> OnTickerSkipped;
    static inline engine::Event<> OnTickerFinished;

    engine::Ref<engine::Text> scoreText;
    std::vector<engine::Ref<StarBehaviour>> stars;
    float tickIntervalInSeconds = 0.0f;
    int32_t currentDisplayingScore = 0;
    int32_t endScore = 0;
    int32_t highScore = 0;
    engine::BoundEvent<int32_t> onTick;
    engine::BoundEvent<StarBehaviour*, int32_t> onActivateStar;
    engine::BoundEvent<> onFinishedTicking;
    float tickTime = 3.0f;
    int32_t countStep = 1;  // metres per tick
    bool newHighScoreAchieved = false;
    engine::RoutineHandle countRoutine;
    std::optional<TouchControls> touchControls;
    engine::Ref<engine::Template> confettiTemplate;

    const engine::Ref<engine::Text>& ScoreText() const { return scoreText; }
    const std::vector<engine::Ref<StarBehaviour>>& Stars() const { return stars; }
    float TickIntervalInSeconds() const { return tickIntervalInSeconds; }
    int32_t CurrentDisplayingScore() const { return currentDisplayingScore; }
    int32_t EndScore() const { return endScore; }
    int32_t HighScore() const { return highScore; }
    engine::BoundEvent<StarBehaviour*, int32_t>& OnActivateStar() { return onActivateStar; }
    engine::BoundEvent<>& OnFinishedTicking() { return onFinishedTicking; }

    void CountScore();
    engine::Routine ScoreTicker();
    void SkipCounting(const engine::InputAction::CallbackContext& context);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override { touchControls.emplace(); }
    void OnEnable() override { touchControls->Enable(); }
    void OnDisable() override { touchControls->Disable(); }

private:
    // The number the tick after `i` shows: `countStep` on, but never past a number a tick must
    // show (the star's required score, the first above the high score, the end score).
    int32_t NextTick(int32_t i, int32_t requiredScore) const;
    void SpawnConfetti();
    void EndCount();
};
