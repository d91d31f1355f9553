// AppLifecycle: the application going to the background (the phone's home key, another app,
// the screen turning off; losing focus on desktop) and coming back. The backend reports both;
// the engine silences sound and writes the settings store on the way out, and the game listens
// to pause its run.
//
//   AppLifecycle::WillEnterBackground().Subscribe<&Game::PauseRun>(this);
//   AppLifecycle::EnterBackground();   // the backend: SDL_APP_WILLENTERBACKGROUND, focus lost
//   AppLifecycle::EnterForeground();   // SDL_APP_DIDENTERFOREGROUND, focus gained
//
// Each is reported once per change: a second EnterBackground while away does nothing, so a
// phone that sends both "will enter background" and "focus lost" pauses once.
#pragma once

#include "engine/events/Event.h"

namespace engine {

class AppLifecycle {
public:
    static Event<>& WillEnterBackground();
    static Event<>& DidEnterForeground();

    // Raises WillEnterBackground, then pauses every sound and saves the settings store.
    static void EnterBackground();
    // Resumes sound, then raises DidEnterForeground.
    static void EnterForeground();
    static bool InBackground();
    // Back in the foreground without raising anything (tests).
    static void Reset();
};

}  // namespace engine
