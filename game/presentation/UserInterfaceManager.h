// UserInterfaceManager: the interface's run transitions. Its events tell the car and the track
// that the screen is black during a reset (OnFadeComplete) and the score readout when to rock
// (OnSpeedToggle). The first instance created stays registered; a later one lives on beside it.
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

class UserInterfaceManager : public engine::Component {
    ENGINE_COMPONENT(UserInterfaceManager)
public:
    using ResetPlayer = void();
    using ToggleSpeedEffects = void(bool toggle);

    static inline engine::Ref<UserInterfaceManager> Instance;
    static inline engine::Event<> OnFadeComplete;
    static inline engine::Event<bool> OnSpeedToggle;

    void ToggleScoreRotation(bool toggle) { OnSpeedToggle.Raise(toggle); }

protected:
    void OnCreate() override;
};
