// AudioClip: a sound's samples (16-bit, one or more interleaved channels) and its length. Clips
// are shared data assets: audio sources refer to them and never free them.
//
//   engine::AudioClip* coin = engine::AudioClip::Load("coin");   // assets/sounds/coin.wav
//   source.clip = coin;
//   float seconds = coin->length();
//
// Load keeps every clip it read for the life of the program; a missing or unreadable file logs
// one warning per name and gives nullptr. As a content-library asset a clip names its file:
//   {"name": "Sound/Coin", "type": "AudioClip", "fields": {"file": "coin"}}
// and reads assets/sounds/<file>.wav when first asked about its sound (a missing file: one
// warning then, no samples): a library holds every sound of the game, few are heard in the first
// frames, and a machine run never needs their samples. A backend that needs the samples in its
// own format
// converts them once and keeps the result beside the clip (keyed by the clip's id).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/reflect/JsonFields.h"

namespace engine {

class AudioClip : public DataAsset, public SerializationCallbacks {
    ENGINE_ASSET(AudioClip)
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // Main thread only: a library clip reads its file on the first of these calls.
    int frequency() const {
        ReadIfWaiting();
        return sampleRate_;
    }
    int channels() const {
        ReadIfWaiting();
        return channels_;
    }
    // Frames (one sample per channel) and seconds.
    int64_t samplesPerChannel() const;
    float length() const;
    const std::vector<int16_t>& data() const {
        ReadIfWaiting();
        return samples_;
    }

    // assets/sounds/<name>.wav, read once.
    static AudioClip* Load(std::string_view name);

    // The library's form: the sound file's name, read after the fields.
    std::string file;
    void Fields(FieldVisitor& v) override;
    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;

private:
    void ReadIfWaiting() const {
        if (waiting_) ReadFile();
    }
    void ReadFile() const;

    // Filled when first read, so a const clip can read its file then.
    mutable bool waiting_ = false;
    mutable int sampleRate_ = 0;
    mutable int channels_ = 1;
    mutable std::vector<int16_t> samples_;
};

}  // namespace engine
