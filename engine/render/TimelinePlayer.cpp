/*
 * Runs a clock that Play rewinds to zero and OnFrame advances by scaled frame time until it
 * reaches the duration.
 */
#include "engine/render/TimelinePlayer.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void TimelinePlayer::Fields(FieldVisitor& v) {
    Visit(v, "duration", duration);
}

void TimelinePlayer::Play() {
    time = 0.0f;
    playing_ = true;
    ++plays_;
}

void TimelinePlayer::Stop() {
    playing_ = false;
}

void TimelinePlayer::OnFrame() {
    if (!playing_) return;
    time += Time::DeltaTime();
    if (time >= duration) {
        // A frame can overshoot, so the clock is pinned to the end: 0.98 plus 0.05 with a duration
        // of 1 gives 1, not 1.03.
        time = duration;
        playing_ = false;
    }
}

}  // namespace engine
