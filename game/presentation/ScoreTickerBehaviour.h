// ScoreTickerBehaviour: the end screen's score count. Its class-wide events tell the rest of
// the game about the count's progress: each tick, the confetti and new-high-score tick, a skip,
// and the end of the count.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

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
};
