/*
 * Converts between WAV bytes and interleaved 16-bit samples. Reading loads the whole file and
 * hands it to the parser, which walks the chunks and stops at the first data chunk; writing builds
 * the whole file in memory before opening the target. Both directions apply the same limits on
 * rate and channels. Failures return false with the reason in the string, and a failed parse may
 * already have changed the output's format fields.
 */
#include "engine/audio/WavFile.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

uint32_t U32(const uint8_t* p) {
    // Built byte by byte, so the result is the same on any machine. The casts come before the
    // shifts because a top byte of 128 or more shifted by 24 would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Whether the format's block size (16 bits) and byte rate (32 bits) fields can hold the values
// that go with this rate and channel count.
bool HeaderCanState(int64_t sampleRate, int64_t channels) {
    // The parameters are 64-bit so the product cannot overflow before it is compared. The first
    // limit allows up to 32767 channels; 48000 Hz stereo needs a byte rate of 192000.
    return channels >= 1 && sampleRate >= 1 && channels * 2 <= UINT16_MAX &&
           sampleRate * channels * 2 <= UINT32_MAX;
}

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, WavData& out, std::string& why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        // The size comes from the file, so it is held in 64 bits: adding it to the offset cannot
        // wrap round and slip past the check below.
        const uint64_t size = U32(chunk + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) {
            why = "truncated chunk";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A longer format chunk is accepted, and its bytes past the first 16 are ignored.
            if (size < 16) {
                why = "short format chunk";
                return false;
            }
            const uint8_t* f = bytes.data() + body;
            if (U16(f) != 1 || U16(f + 14) != 16) {
                why = "not 16-bit PCM";
                return false;
            }
            out.channels = U16(f + 2);
            out.sampleRate = static_cast<int>(U32(f + 4));
            // A rate of 2^31 or more turns negative in the cast to int, so it is refused here as
            // well.
            if (out.channels < 1 || out.sampleRate < 1) {
                why = "no channels or no sample rate";
                return false;
            }
            if (!HeaderCanState(out.sampleRate, out.channels)) {
                why = "more channels or a higher rate than a WAV header can state";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                why = "data before format";
                return false;
            }
            // An odd last byte is dropped: a size of 7 gives 3 samples. A size of 0 succeeds with
            // no samples.
            const size_t count = size / 2;
            out.samples.resize(count);
            if constexpr (std::endian::native == std::endian::little) {
                // The file's order is the machine's: one copy, not a loop over the samples.
                if (count > 0) std::memcpy(out.samples.data(), bytes.data() + body, count * 2);
            } else {
                for (size_t i = 0; i < count; ++i)
                    out.samples[i] = static_cast<int16_t>(U16(bytes.data() + body + 2 * i));
            }
            return true;
        }
        // A skipped chunk of 5 bytes moves on by 6. An offset past the end ends the loop.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    why = "no data chunk";
    return false;
}

bool ReadWav(const std::filesystem::path& file, WavData& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot open " + file.string();
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (!ParseWav(bytes, out, why)) {
        why = file.string() + ": " + why;
        return false;
    }
    return true;
}

bool WriteWav(const std::filesystem::path& file, const WavData& wav, std::string& why) {
    // 36 is the number of header bytes counted by the RIFF size besides the samples, so the limit
    // keeps that 32-bit field from overflowing.
    if (!HeaderCanState(wav.sampleRate, wav.channels) || wav.samples.size() * 2 > UINT32_MAX - 36) {
        why = "cannot write " + file.string() + ": no WAV header can state this sound";
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(wav.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header: 22050 mono samples make 44100 data
    // bytes, 44136 here and a file of 44144.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(wav.channels));
    Put32(out, static_cast<uint32_t>(wav.sampleRate));
    // Multiplied in 64 bits, since a byte rate the check above accepts can still be too large for
    // an int.
    Put32(out, static_cast<uint32_t>(int64_t{wav.sampleRate} * wav.channels * 2));
    Put16(out, static_cast<uint16_t>(wav.channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    // The data size is always even, so no padding byte has to follow.
    for (int16_t s : wav.samples)
        Put16(out, static_cast<uint16_t>(s));
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
