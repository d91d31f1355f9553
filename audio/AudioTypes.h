// The sound library's part of the type registry (engine/core/TypeRegistry.h): the audio
// manager, the game's sound routing, button sounds, volume, mute and the
// sound settings panel. Called once at start,
// after RegisterGameTypes (the routing listens to the game), before content is loaded.
#pragma once

void RegisterAudioTypes();
