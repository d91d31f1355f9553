#include "app/BackgroundPause.h"

#include "engine/platform/AppLifecycle.h"
#include "engine/time/Time.h"
#include "game/run/Pause.h"

void BackgroundPause::OnEnable() {
    subscriptions_.Add<&BackgroundPause::EnteredBackground>(
        engine::AppLifecycle::WillEnterBackground(), this);
    subscriptions_.Add<&BackgroundPause::EnteredForeground>(
        engine::AppLifecycle::DidEnterForeground(), this);
}

void BackgroundPause::EnteredBackground() {
    if (engine::Time::TimeScale() <= 0.0f) return;  // already paused, by the player or a screen
    Pause* pause = sceneObject().scene()->FindComponent<Pause>();
    if (!pause) return;
    pause->PauseGame();
    pausedTheRun_ = true;
}

void BackgroundPause::EnteredForeground() {
    if (!pausedTheRun_) return;
    pausedTheRun_ = false;
    // The pause panel, once the interface has one, is where this should land instead.
    if (Pause* pause = sceneObject().scene()->FindComponent<Pause>()) pause->ResumeGame();
}
