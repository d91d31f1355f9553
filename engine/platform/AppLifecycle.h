// AppLifecycle: the application going to the background (the phone's home key, another app,
// the screen turning off; on desktop the window losing focus or being minimised) and coming
// back. The backend reports both; going away raises AppFocus::OnFocusLost (the game opens its
// pause panel), raises OnBackground (the audio system silences sound), writes the settings store
// and waits until the background writer has every accepted save on disk (a phone may end a
// background app at any moment); coming back raises OnForeground (sound plays again), and the run
// stays in the pause panel until the player resumes it. RequestQuit waits for the writer too; saves
// made after it are written at exit.
//
//   AppLifecycle::EnterBackground();   // the backend: SDL_APP_WILLENTERBACKGROUND, focus lost
//   AppLifecycle::EnterForeground();   // SDL_APP_DIDENTERFOREGROUND, focus gained
//
// Each is acted on once per change: a phone that sends "will enter background", "focus lost"
// and "minimised" for one trip away pauses and saves once. The game asks to end the program
// with RequestQuit (the quit question's "Yes"); the main loop stops when QuitRequested says so.
#pragma once

#include "engine/events/Event.h"

namespace engine {

class AppLifecycle {
public:
    static inline Event<> OnBackground;
    static inline Event<> OnForeground;

    static void EnterBackground();
    static void EnterForeground();
    static bool InBackground();
    static void RequestQuit();
    static bool QuitRequested();
    // Back in the foreground, no quit asked, without acting (tests).
    static void Reset();
};

}  // namespace engine
