// StarBehaviour: one star of the end screen; OnStarFilled names the star that has just become
// full during the count.
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

class StarBehaviour : public engine::Component {
    ENGINE_COMPONENT(StarBehaviour)
public:
    using StarFilledEvent = void(StarBehaviour& star);
    static inline engine::Event<StarBehaviour&> OnStarFilled;
};
