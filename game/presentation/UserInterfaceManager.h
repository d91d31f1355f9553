// UserInterfaceManager: the interface's run transitions. When a run starts it closes the left
// and right button displays; when the game is reset it fades a full-screen black cover in,
// tells the car and the track that the screen is black (OnFadeComplete, 2 s after the reset),
// reopens the buttons and fades the cover out again. OnSpeedToggle tells the score readout when
// to rock. The first instance created stays registered; a later one lives on beside it.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/events/Subscriptions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class UserInterfaceManager : public engine::Component {
    ENGINE_COMPONENT(UserInterfaceManager)
public:
    using ResetPlayer = void();
    using ToggleSpeedEffects = void(bool toggle);

    static inline engine::Ref<UserInterfaceManager> Instance;
    static inline engine::Event<> OnFadeComplete;
    static inline engine::Event<bool> OnSpeedToggle;

    engine::Ref<engine::Canvas> InGameCanvas;
    engine::Ref<engine::Canvas> MainMenuCanvas;
    engine::Ref<engine::Image> Left;
    engine::Ref<engine::Image> Right;
    engine::Ref<engine::Image> Black;

    void ToggleScoreRotation(bool toggle) { OnSpeedToggle.Raise(toggle); }
    void FadeButtons();
    void RevealButtons();
    void Reset();
    engine::Routine GameReset();
    engine::Routine FadeToBlack(engine::Ref<engine::Image> obj, bool fade, int32_t fadeSpeed);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
