// VoiceSum: the sum a sound device plays, one slot per voice. A slot plays a block of 16-bit
// samples already in the device's layout (interleaved, at its rate) from the start, once or
// looped, at a volume of 0..kFullVolume; Mix writes the next buffer of every sounding slot's
// samples, each scaled by its volume and added with saturation, and advances them. A slot that
// reaches its end goes quiet; a paused slot keeps its place. The samples are not copied: they
// must outlive the slot's sound.
//
//   engine::VoiceSum sum(64);
//   sum.Start(3, samples.data(), samples.size(), /*loop=*/true);
//   sum.SetVolume(3, 64);                 // half
//   sum.Mix(buffer, 1024);                // on the device's thread, under its lock
//
// Not thread-safe: the device's owner holds the device's lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class VoiceSum {
public:
    static constexpr int kFullVolume = 128;

    explicit VoiceSum(int slots) : slots_(static_cast<size_t>(slots)) {}
    int Slots() const { return static_cast<int>(slots_.size()); }

    // Starts the slot from the first sample (what it played stops). An empty block starts nothing.
    void Start(int slot, const int16_t* samples, size_t count, bool loop);
    void Halt(int slot);
    void SetPaused(int slot, bool paused);
    void SetVolume(int slot, int volume);  // clamped to 0..kFullVolume
    // Started and not yet at its end or halted; a paused slot still sounds.
    bool Sounding(int slot) const;

    // Replaces out[0..count) with the sum of the sounding, unpaused slots.
    void Mix(int16_t* out, int count);

private:
    struct Slot {
        const int16_t* samples = nullptr;
        size_t count = 0, next = 0;
        int volume = kFullVolume;
        bool loop = false, paused = false;
    };
    Slot* Find(int slot);
    void Add(Slot& s, int16_t* out, int count);

    std::vector<Slot> slots_;
};

}  // namespace engine
