// WavFile: reading and writing 16-bit PCM WAV files, the one sample format of the game's sounds.
//
//   engine::WavData wav;
//   std::string why;
//   if (!engine::ReadWav("tools/out/coin.wav", wav, why)) Log::Warning(why);   // a file anywhere
//   engine::ParseWav(bytes, wav, why);   // bytes read elsewhere (the game's, by the asset reader)
//   engine::WriteWav("out.wav", {22050, 1, samples}, why);
//
// Only the "fmt " and "data" chunks are read (others are skipped); the format must be PCM with
// 16 bits per sample. Samples are interleaved when there is more than one channel.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

bool ReadWav(const std::filesystem::path& file, WavData& out, std::string& why);
bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& why);
bool WriteWav(const std::filesystem::path& file, const WavData& wav, std::string& why);

}  // namespace engine
