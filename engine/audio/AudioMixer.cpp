/*
 * Turns decibel levels into the linear gains that scale the sources' voices. Levels live in the
 * mixer's parameter list and a group holds only an index into it, so a gain is worked out afresh
 * on each call by walking from the group up to its root. Groups are made by AddGroup, called
 * directly or for each layout entry after loading. SetFloat stores a level, then has AudioSystem
 * refresh the gains.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

float AudioMixer::DecibelsToGain(float db) {
    // The floor gives exact silence, where the formula would still leave 0.0001 at -80 dB.
    return db <= kMinLevel ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // A chain of parents is short (master, bus, group); a cycle cannot be built through AddGroup.
    for (const AudioMixerGroup* g = this; g; g = g->parent.Get()) {
        // A group without a parameter counts as 1. Music at -6 dB under Master at -6 dB gives
        // about 0.501 * 0.501 = 0.251.
        if (g->volumeParameter >= 0 && g->mixer) {
            gain *= AudioMixer::DecibelsToGain(g->mixer->LevelAt(g->volumeParameter));
        }
    }
    return gain;
}

void AudioMixer::GroupLayout::Fields(FieldVisitor& v) {
    Visit(v, "name", name);
    Visit(v, "parent", parent);
    Visit(v, "volumeParameter", volumeParameter);
    Visit(v, "level", level);
}

void AudioMixer::Fields(FieldVisitor& v) {
    Visit(v, "groups", layout);
}

void AudioMixer::OnAfterDeserialize() {
    // Existing groups stay, so a second read neither duplicates them nor breaks pointers to them.
    if (!groups_.empty()) return;
    for (const GroupLayout& g : layout) {
        AudioMixerGroup* parent = g.parent.empty() ? nullptr : FindGroup(g.parent);
        if (!g.parent.empty() && !parent) {
            Log::Warning("Mixer {}: group \"{}\" names no earlier group \"{}\" as its parent",
                         Name(), g.name, g.parent);
        }
        // A group whose parent was not found is still added, as a root.
        AddGroup(g.name, parent, g.volumeParameter, g.level);
    }
}

AudioMixer& AudioMixer::Create(std::string name) {
    // Never destroyed: assets outlive everything that refers to them, the object table too.
    static auto* mixers = new std::vector<std::unique_ptr<AudioMixer>>();
    mixers->push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *mixers->back();
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent,
                                      std::string volumeParameter, float levelDb) {
    auto group = std::make_unique<AudioMixerGroup>(std::move(name));
    group->mixer = this;
    group->parent = parent;
    // Taken before the push, so it equals the slot the group will fill.
    group->index = static_cast<int>(groups_.size());
    if (!volumeParameter.empty()) {
        group->volumeParameter = static_cast<int>(parameters_.size());
        parameters_.push_back(
            {std::move(volumeParameter), std::clamp(levelDb, kMinLevel, kMaxLevel)});
    }
    groups_.push_back(std::move(group));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->Name() == name) return g.get();
    }
    return nullptr;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (const auto& p : parameters_) {
        if (p.name == name) {
            value = p.value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) return false;
    for (auto& p : parameters_) {
        if (p.name == name) {
            p.value = std::clamp(value, kMinLevel, kMaxLevel);
            // Must follow the store, since the gains are recomputed from the stored level.
            AudioSystem::RefreshGains();
            return true;
        }
    }
    return false;
}

float AudioMixer::LevelAt(int parameter) const {
    // An index out of range reads as 0 dB, a gain of 1.
    return parameter >= 0 && parameter < static_cast<int>(parameters_.size())
               ? parameters_[static_cast<size_t>(parameter)].value
               : 0.0f;
}

}  // namespace engine
