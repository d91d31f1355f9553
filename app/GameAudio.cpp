/*
 * Creates the audio sources of a scene and plugs them into the mixer. AddGameAudio looks up the
 * three groups, walks the table of sources to fill the run's routing component, then builds a
 * second object for interface sounds and music. The mixer and the click sound live in function
 * statics, so scenes built later in the same process get the same two objects, while the sources
 * belong to the scene passed in.
 */
#include "app/GameAudio.h"

#include "app/GameScene.h"
#include "app/StarChime.h"
#include "audio/AudioLoad.h"
#include "audio/AudioManager.h"
#include "audio/AudioManagerForCarGame.h"
#include "audio/SoundVariable.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace {

enum class Group { Music, Effects, Interface };

// One row of the table below. `field` is a pointer to member: it names the slot of the routing
// component that receives the source, so another sound needs a slot and a row but no new code in
// AddGameAudio.
struct SourceSpec {
    engine::Ref<engine::AudioSource> AudioManagerForCarGame::*field;
    const char* name;
    const char* clip;
    float volume;
    bool loop;
    Group group;
};

// The designer's choices for each sound of the run.
constexpr SourceSpec kSources[] = {
    {&AudioManagerForCarGame::music_Main, "Music", "music", 0.55f, true, Group::Music},
    {&AudioManagerForCarGame::sound_CarEngine, "Engine", "engine", 0.3f, true, Group::Effects},
    {&AudioManagerForCarGame::sound_Coin, "Coin", "coin", 0.6f, false, Group::Effects},
    {&AudioManagerForCarGame::sound_CollissionWithSmallObstacle, "Small Hit", "hit_small", 0.9f,
     false, Group::Effects},
    {&AudioManagerForCarGame::sound_CollissionWithLargeObstacle, "Crash", "hit_large", 1.0f, false,
     Group::Effects},
    {&AudioManagerForCarGame::sound_Confetti, "Confetti", "confetti", 0.8f, false, Group::Effects},
    {&AudioManagerForCarGame::sound_Oil, "Oil", "oil", 0.6f, false, Group::Effects},
    {&AudioManagerForCarGame::sound_ScoreTick, "Tick", "tick", 0.45f, false, Group::Interface},
    {&AudioManagerForCarGame::sound_StarFilled, "Star", "star_1", 0.9f, false, Group::Interface},
    {&AudioManagerForCarGame::sound_Water, "Water", "water", 0.8f, false, Group::Effects},
};
// Appended to StarChime in this order, lowest star first; "star_1" is also the clip the "Star"
// source starts with.
constexpr const char* kStarChimes[] = {"star_1", "star_2", "star_3"};

struct Groups {
    engine::AudioMixerGroup *music, *effects, *interface;
};

Groups MixerGroups() {
    engine::AudioMixer& mixer = GameMixer();
    return {mixer.FindGroup("Music"), mixer.FindGroup("Effects"), mixer.FindGroup("Interface")};
}

engine::AudioMixerGroup* Output(const Groups& groups, Group g) {
    switch (g) {
        case Group::Music:
            return groups.music;
        case Group::Effects:
            return groups.effects;
        case Group::Interface:
            return groups.interface;
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new Group is left unhandled.
    return nullptr;
}

// Puts the source on its own child object. `clip` may be null, as for the library's sources, which
// start with nothing to play.
engine::AudioSource& AddSource(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                               engine::AudioClip* clip, float volume, bool loop,
                               engine::AudioMixerGroup* output) {
    auto& source = scene.CreateObject(name, &parent).AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.SetVolume(volume);
    source.loop = loop;
    source.output = output;
    return source;
}

}  // namespace

// The lambda runs on the first call only, so a missing mixer is logged once and the created
// substitute then stays for the rest of the process.
engine::AudioMixer& GameMixer() {
    static engine::AudioMixer& mixer = []() -> engine::AudioMixer& {
        if (auto* loaded = GameContent().Get<engine::AudioMixer>("Main")) return *loaded;
        engine::Log::Error("Sound: the content has no mixer \"Main\"; the game plays unmixed");
        return engine::AudioMixer::Create("Main");
    }();
    return mixer;
}

Thornquill::SoundVariable& GameClickSound() {
    static Thornquill::SoundVariable& click = []() -> Thornquill::SoundVariable& {
        if (auto* loaded = GameContent().Get<Thornquill::SoundVariable>("Sound/Click")) {
            return *loaded;
        }
        engine::Log::Error("Sound: the content has no \"Sound/Click\"; buttons stay silent");
        return engine::Resources::CreateInstance<Thornquill::SoundVariable>("Click");
    }();
    return click;
}

void AddGameAudio(engine::Scene& scene) {
    const Groups groups = MixerGroups();
    engine::SceneObject& root = scene.CreateObject("Game Audio");
    // Before the routing, so the star source has its chime when the routing plays it.
    auto& chime = root.AddComponent<StarChime>();
    auto& routing = root.AddComponent<AudioManagerForCarGame>();
    for (const SourceSpec& spec : kSources) {
        // Member access binds tighter than .*, so this reads routing.*(spec.field): the first row
        // assigns routing.music_Main.
        routing.*spec.field = &AddSource(scene, root, spec.name, engine::AudioClip::Load(spec.clip),
                                         spec.volume, spec.loop, Output(groups, spec.group));
    }
    // Has to follow the loop, which is what fills sound_StarFilled; before it the chime would copy
    // an empty reference.
    chime.source = routing.sound_StarFilled;
    for (const char* name : kStarChimes)
        chime.chimes.emplace_back(engine::AudioClip::Load(name));

    engine::SceneObject& library = scene.CreateObject("Audio Manager");
    auto& manager = library.AddComponent<Thornquill::AudioManager>();
    manager.defaultOneShotSource =
        &AddSource(scene, library, "Interface Sounds", nullptr, 1.0f, false, groups.interface);
    // Two looping sources on the same group, so the music level applies to both alike.
    manager.SetMusicSources(
        &AddSource(scene, library, "Music A", nullptr, 1.0f, true, groups.music),
        &AddSource(scene, library, "Music B", nullptr, 1.0f, true, groups.music));
    GameClickSound();  // loaded with the scene, not on the first press

    scene.CreateObject("Audio Load").AddComponent<Thornquill::UI::AudioLoad>().mixer = &GameMixer();
}
