// TimelinePlayer: plays a prepared sequence (an intro, a camera move) of `duration` seconds of
// scaled time on request. Playing again restarts it.
//
//   player.Play();  player.isPlaying();  player.time;  player.playCount();
#pragma once

#include "engine/core/Component.h"

namespace engine {

class TimelinePlayer : public Component {
    ENGINE_COMPONENT(TimelinePlayer)
public:
    float duration = 1.0f;
    float time = 0.0f;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return plays_; }

    void Fields(FieldVisitor& v) override;

protected:
    void OnFrame() override;

private:
    bool playing_ = false;
    int plays_ = 0;
};

}  // namespace engine
