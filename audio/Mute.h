// Mute: the mute button's component. ToggleMute raises the class-wide OnToggleMute, which the
// game's sound routing answers (AudioManagerForCarGame); with no listener it does nothing.
//
//   muteButton.onClick.AddCall(&mute, "ToggleMute", engine::BoundCall::Argument::None);
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

class Mute : public engine::Component {
    ENGINE_COMPONENT(Mute)
public:
    using ToggleMuteEvent = void();
    static inline engine::Event<> OnToggleMute;

    void ToggleMute();
};
