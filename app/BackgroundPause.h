// BackgroundPause: freezes the run while the application is in the background and lets it go
// on when the player is back, so a phone call or the home key never costs a run. A pause the
// player chose is left alone: only a pause this component made is undone.
//
//   scene.CreateObject("Background Pause").AddComponent<BackgroundPause>();
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

class BackgroundPause : public engine::Component {
    ENGINE_COMPONENT(BackgroundPause)
public:
    // Whether the run is frozen because the application went to the background.
    bool PausedTheRun() const { return pausedTheRun_; }

protected:
    void OnEnable() override;

private:
    void EnteredBackground();
    void EnteredForeground();

    engine::Subscriptions subscriptions_{*this};
    bool pausedTheRun_ = false;
};
