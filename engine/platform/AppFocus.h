// AppFocus: the platform's notice that the game has lost the player's attention: the window lost
// focus, was minimised, or the app is going to the background. The backend raises it; the game
// pauses on it.
//
//   engine::AppFocus::OnFocusLost.Subscribe<&PauseControls::PauseNow>(this);
#pragma once

#include "engine/events/Event.h"

namespace engine {

struct AppFocus {
    static inline Event<> OnFocusLost;
};

}  // namespace engine
