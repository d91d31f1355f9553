// Test support: a scene with audio sources on the headless backend and clips made in code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/HeadlessAudioBackend.h"
#include "engine/core/Scene.h"

namespace test {

// A silent clip of `seconds` at 1 kHz (the headless backend only needs the length).
inline std::unique_ptr<engine::AudioClip> MakeClip(std::string name, float seconds) {
    return std::make_unique<engine::AudioClip>(
        std::move(name), 1000, 1,
        std::vector<int16_t>(static_cast<size_t>(seconds * 1000.0f + 0.5f), 0));
}

struct AudioTestScene {
    // A fresh headless backend per test: no voice survives from another test.
    AudioTestScene() { engine::AudioSystem::SetBackend(nullptr); }

    engine::Scene scene;
    engine::HeadlessAudioBackend& Headless() {
        return static_cast<engine::HeadlessAudioBackend&>(engine::AudioSystem::Backend());
    }
    engine::AudioSource& Source(const char* name, engine::AudioClip* clip = nullptr,
                                bool loop = false) {
        auto& s = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // Frames of 0.05 s (real and, at time scale 1, scaled).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i)
            scene.RunFrame(0.05f);
    }
};

}  // namespace test
