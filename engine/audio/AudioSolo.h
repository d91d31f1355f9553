// AudioSolo: the sounds left audible while a tool measures some of them inside the game's own
// mix. With SKIDWAY_AUDIO_SOLO=coin,water in the environment (sound file names, as under
// assets/sounds), every voice that plays another clip is mixed at gain 0 and the rest keep the
// gain the game gives them, so a recording of a seeded run holds those sounds as they sit in the
// full mix: after their source's volume, the mixer groups, the backend's headroom and the master
// bus. Unset or empty, every sound is heard. Nothing a player can reach sets it.
//
//   if (engine::AudioSolo::Audible(clip)) ...   // what AudioSource scales its voices' gains by
//   engine::AudioSolo::Set("engine");           // tests; Set("") hears everything again
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AudioClip;

namespace AudioSolo {

inline constexpr std::string_view kEnvironment = "SKIDWAY_AUDIO_SOLO";

// The name a clip is soloed by: its sound file's, else its own.
std::string_view SoundName(const AudioClip& clip);
bool Audible(const AudioClip& clip);
// A comma-separated list of sound names, for voices started from now on.
void Set(std::string_view names);

}  // namespace AudioSolo
}  // namespace engine
