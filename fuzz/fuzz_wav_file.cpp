// WAV files: any bytes parse as 16-bit PCM or are refused with a reason; a sound that parses
// has a channel and a rate, no more samples than its bytes hold, and writes to a file that
// reads back to the same sound.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/WavFile.h"
#include "fuzz/support/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavData wav;
    std::string why;
    if (!engine::ParseWav(std::span(data, size), wav, why)) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (wav.channels < 1 || wav.sampleRate < 1 || wav.samples.size() * 2 > size) __builtin_trap();
    const auto file = fuzz::Scratch() / "sound.wav";
    engine::WavData back;
    if (!engine::WriteWav(file, wav, why) || !engine::ReadWav(file, back, why) ||
        back.channels != wav.channels || back.sampleRate != wav.sampleRate ||
        back.samples != wav.samples)
        __builtin_trap();
    return 0;
}
