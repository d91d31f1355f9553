/*
 * Samples reach a clip by two routes. Load reads a named sound at once and caches the result under
 * its name, while a deserialized clip only notes that its file is waiting and reads it at the
 * first question about its sound. Both routes go through ReadSound, and the accessors call
 * ReadIfWaiting before they touch the sound's data.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>

#include "engine/audio/WavFile.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : sampleRate_(sampleRate),
      channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {
    SetName(std::move(name));
}

int64_t AudioClip::samplesPerChannel() const {
    ReadIfWaiting();
    // channels_ is at least 1 wherever it is set, so the division is defined: 88200 stereo samples
    // give 44100 per channel.
    return static_cast<int64_t>(samples_.size()) / channels_;
}

float AudioClip::length() const {
    ReadIfWaiting();
    return sampleRate_ > 0
               ? static_cast<float>(samplesPerChannel()) / static_cast<float>(sampleRate_)
               : 0.0f;
}

void AudioClip::Fields(FieldVisitor& v) {
    Visit(v, "file", file);
}

namespace {

// sounds/<name>.wav through the asset reader; one warning when it cannot be read.
bool ReadSound(std::string_view name, WavData& wav) {
    std::string why;
    const std::string path = "sounds/" + std::string(name) + ".wav";
    static std::string bytes;  // one buffer for every clip's file
    bool read = AssetReader::Shared().Read(path, bytes, why) == FileRead::Ok;
    if (read) {
        read = ParseWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, wav, why);
        // ParseWav sees only bytes, so the path is put in front of its reason for the warning.
        if (!read) why = path + ": " + why;
    }
    if (!read) Log::Warning("sound \"" + std::string(name) + "\" not loaded: " + why);
    return read;
}

}  // namespace

void AudioClip::OnAfterDeserialize() {
    waiting_ = !file.empty();
}

void AudioClip::ReadFile() const {
    // Cleared before the read, so a file that fails is tried only once per deserialization. The
    // early return then leaves the fields as they were; in a clip that never had samples the rate
    // is 0 and length() gives 0.
    waiting_ = false;
    WavData wav;
    if (!ReadSound(file, wav)) return;
    sampleRate_ = wav.sampleRate;
    channels_ = wav.channels < 1 ? 1 : wav.channels;
    samples_ = std::move(wav.samples);
}

AudioClip* AudioClip::Load(std::string_view name) {
    // A name that failed stays failed (null), so the warning comes once.
    // Never destroyed: assets outlive everything that refers to them, the object table too.
    static auto& clips = *new std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>();
    // An entry holding null counts as found, which is how a failed name avoids a second read.
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    WavData wav;
    std::unique_ptr<AudioClip> clip;
    if (ReadSound(name, wav)) {
        clip = std::make_unique<AudioClip>(std::string(name), wav.sampleRate, wav.channels,
                                           std::move(wav.samples));
    }
    return clips.emplace(std::string(name), std::move(clip)).first->second.get();
}

}  // namespace engine
