// SoundVariable: a designer's description of one sound: its clip, the wait before a one-shot,
// its volume, and the fade-in and fade-out times used when it plays through the AudioManager.
//
//   auto& coin = engine::Resources::CreateInstance<Thornquill::SoundVariable>("Coin");
//   coin.clip = engine::AudioClip::Load("coin");
//   Thornquill::AudioManager::Instance->PlayOneShot(coin);
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

// Classifies sounds; nothing reads it.
enum class SoundType : int32_t { OneShot = 0, Music = 1, UI = 2 };

class SoundVariable : public engine::DataAsset {
    ENGINE_ASSET(SoundVariable)
public:
    using DataAsset::DataAsset;

    engine::Ref<engine::AudioClip> clip;
    float delay = 0.0f;
    float volume = 1.0f;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "clip", clip);
        engine::Visit(v, "delay", delay);
        engine::Visit(v, "volume", volume);
        engine::Visit(v, "fadeInTime", fadeInTime);
        engine::Visit(v, "fadeOutTime", fadeOutTime);
    }
};

}  // namespace Thornquill
