// StarChime: the end screen's stars climb in pitch. Before the sound routing plays the star
// source, it gives the source the chime of this star's place in the count (star_1, star_2,
// star_3; further stars keep the highest). It must subscribe before AudioManagerForCarGame:
// on the same object, listed first (the template "Game Audio", assets/content/Audio.json).
//
//   {"type": "StarChime", "fields": {"source": "Game Audio/Star#AudioSource",
//                                    "chimes": ["@Clip/Star 1", "@Clip/Star 2", "@Clip/Star 3"]}}
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

class StarBehaviour;

class StarChime : public engine::Component {
    ENGINE_COMPONENT(StarChime)
public:
    engine::Ref<engine::AudioSource> source;
    std::vector<engine::Ref<engine::AudioClip>> chimes;  // lowest first

    int StarsHeard() const { return filled_; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void OnCountStarts() { filled_ = 0; }
    void OnStarFilled(StarBehaviour& star);

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    int filled_ = 0;
};
