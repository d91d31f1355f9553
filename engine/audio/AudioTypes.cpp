/*
 * Registers the audio source as a component type, and the clip and mixer as asset types.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    using R = TypeRegistry;
    R::Component<AudioSource>();
    R::Asset<AudioClip>();
    R::Asset<AudioMixer>();
}

}  // namespace engine
