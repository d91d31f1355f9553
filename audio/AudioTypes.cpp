/*
 * Enters the audio classes listed here in the engine's type registry: SoundVariable as an asset,
 * because it derives from DataAsset, and the others as components, because they derive from
 * engine::Component. The alias R only shortens the calls.
 */
#include "audio/AudioTypes.h"

#include "audio/AudioLoad.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerForCarGame.h"
#include "audio/ButtonAudioController.h"
#include "audio/Mute.h"
#include "audio/SettingsPanel.h"
#include "audio/SoundVariable.h"
#include "audio/VolumeSlider.h"
#include "engine/core/TypeRegistry.h"

void RegisterAudioTypes() {
    using R = engine::TypeRegistry;
    R::Asset<Thornquill::SoundVariable>();
    R::Component<Thornquill::ButtonAudioController>();
    R::Component<Thornquill::UI::VolumeSlider>();
    R::Component<Thornquill::UI::AudioLoad>();
    R::Component<Thornquill::AudioManager>();
    R::Component<AudioManagerForCarGame>();
    R::Component<Mute>();
    R::Component<SettingsPanel>();
}
