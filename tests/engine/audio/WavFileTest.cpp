/*
 * Follows a sound from bytes to clip: writing and parsing WAV data, loading a clip by name through
 * the shared asset reader, and library clips that wait to be read until they are needed. Failures
 * come back as false with a reason from the WAV functions, as null from a load by name, and as an
 * empty clip from a library. The asset reader is global, so tests install one over a temporary
 * folder and take it out again when done.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/posix/PosixAssetReader.h"
#include "engine/content/ContentLibrary.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

TEST(WavFileTest, WrittenSamplesReadBackAndBadFilesAreRefused) {
    engine::test::TempFolder dir;
    // The samples include both ends of the 16-bit range, where a slip in sign or byte order would
    // show.
    const engine::WavData wav{22050, 1, {0, 1, -1, 32767, -32768, 1234}};
    std::string why;
    ASSERT_TRUE(engine::WriteWav(dir.Path() / "a.wav", wav, why)) << why;
    engine::WavData back;
    ASSERT_TRUE(engine::ReadWav(dir.Path() / "a.wav", back, why)) << why;
    EXPECT_EQ(22050, back.sampleRate);
    EXPECT_EQ(1, back.channels);
    EXPECT_EQ(wav.samples, back.samples);

    // Four bytes are too few even for the RIFF header.
    EXPECT_FALSE(engine::ParseWav(std::vector<uint8_t>{'R', 'I', 'F', 'F'}, back, why));
    std::vector<uint8_t> truncated(44, 0);
    // The count of 20 is needed because the text holds zero bytes. The data chunk claims 255 bytes
    // (ff 00 00 00, low byte first) while only 24 follow. The reason given is the chunk's length,
    // although there is no format chunk either.
    std::copy_n("RIFF\0\0\0\0WAVEdata\xff\0\0\0", 20, truncated.begin());
    EXPECT_FALSE(engine::ParseWav(truncated, back, why));
    EXPECT_EQ("truncated chunk", why);
    EXPECT_FALSE(engine::ReadWav(dir.Path() / "missing.wav", back, why));
}

// A silent file: the data chunk is there and holds nothing (the sanitizers see the copy).
TEST(WavFileTest, AnEmptyDataChunkReadsAsNoSamples) {
    engine::test::TempFolder dir;
    std::string why;
    ASSERT_TRUE(engine::WriteWav(dir.Path() / "empty.wav", {48000, 2, {}}, why)) << why;
    engine::WavData back;
    ASSERT_TRUE(engine::ReadWav(dir.Path() / "empty.wav", back, why)) << why;
    EXPECT_EQ(48000, back.sampleRate);
    EXPECT_TRUE(back.samples.empty());
}

namespace {

// A 16-bit PCM file of two samples with the given format fields, the byte rate and block size
// as a writer would compute them (cut to their fields' widths).
std::vector<uint8_t> WavBytes(uint32_t sampleRate, uint16_t channels) {
    std::vector<uint8_t> bytes;
    // Writes the low byte first, as WAV requires, and drops what lies above the field's width:
    // 0x1234 in two bytes becomes 34 12.
    auto put = [&bytes](uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // The size of all that follows: 4 for the WAVE tag, 24 for the format chunk and 12 for the
    // data chunk.
    put(40, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(sampleRate, 4);
    // Multiplied in 64 bits and then cut to 32. At 715827883 Hz and 3 channels the product is
    // 4294967298, which is stored as 2, so the header disagrees with its own rate.
    put(uint64_t{sampleRate} * channels * 2, 4);
    put(channels * 2u, 2);
    put(16, 2);
    tag("data");
    put(4, 4);
    put(0x1234, 2);
    put(0x5678, 2);
    return bytes;
}

}  // namespace

TEST(WavFileTest, AFormatNoHeaderCanStateIsRefusedBothWays) {
    // The pairs sit on either side of each limit. With 32767 channels a block is 65534 bytes and
    // fits 16 bits, with 32768 it is 65536 and does not. 715827882 * 3 * 2 = 4294967292 is just
    // under 2^32.
    struct Case {
        uint32_t rate;
        uint16_t channels;
        bool fits;
    };
    // The byte rate is 32 bits and the block size 16: a sound beyond them has no true header.
    const Case cases[] = {{48000, 8, true},     {1, 32767, true},      {1, 32768, false},
                          {715827882, 3, true}, {715827883, 3, false}, {INT32_MAX, 2, false}};
    engine::test::TempFolder dir;
    for (const Case& c : cases) {
        engine::WavData parsed;
        std::string why;
        EXPECT_EQ(engine::ParseWav(WavBytes(c.rate, c.channels), parsed, why), c.fits)
            << c.rate << " Hz, " << c.channels << " channels: " << why;
        // Two samples do not fill one frame for most of these channel counts; only the header
        // fields are compared after reading back.
        const engine::WavData wav{static_cast<int>(c.rate), c.channels, {1, 2}};
        engine::WavData back;
        const bool written = engine::WriteWav(dir.Path() / "f.wav", wav, why);
        EXPECT_EQ(written, c.fits) << c.rate << " Hz, " << c.channels << " channels: " << why;
        // The path is the same for each case, so after a refused write it could still hold the
        // sound of an earlier one.
        if (!written || !engine::ReadWav(dir.Path() / "f.wav", back, why)) continue;
        EXPECT_EQ(back.sampleRate, wav.sampleRate);
        EXPECT_EQ(back.channels, wav.channels);
    }
}

TEST(AudioClipTest, LengthFollowsRateAndChannels) {
    // The 48000 samples are shared by two channels: 24000 each, or 0.5 s at 48 kHz. A clip without
    // any sound has length 0.
    engine::AudioClip stereo("s", 48000, 2, std::vector<int16_t>(48000, 0));
    EXPECT_EQ(24000, stereo.samplesPerChannel());
    EXPECT_FLOAT_EQ(0.5f, stereo.length());
    EXPECT_FLOAT_EQ(0.0f, engine::AudioClip().length());
}

TEST(AudioClipTest, ClipsAreReadThroughTheAssetReaderAndAMissingOneIsNamed) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "sounds");
    std::string why;
    ASSERT_TRUE(engine::WriteWav(assets / "sounds" / "reader-test-tone.wav",
                                 {8000, 2, std::vector<int16_t>(800, 7)}, why))
        << why;
    // Exists and can be opened, so it fails in the parser, while the absent one fails before that.
    engine::test::WriteFile(assets / "sounds" / "reader-test-noise.wav", "RIFF, but not a WAVE");
    engine::AssetReader::SetShared(std::make_unique<engine::PosixAssetReader>(assets.Path()));
    engine::LogCapture log;
    const engine::AudioClip* tone = engine::AudioClip::Load("reader-test-tone");
    const engine::AudioClip* noise = engine::AudioClip::Load("reader-test-noise");
    const engine::AudioClip* absent = engine::AudioClip::Load("reader-test-absent");
    // Taken out before the first ASSERT, which would leave the test at once and keep a reader on a
    // folder that is about to go.
    engine::AssetReader::SetShared(nullptr);
    ASSERT_NE(tone, nullptr);
    EXPECT_FLOAT_EQ(tone->length(), 0.05f);
    EXPECT_EQ(noise, nullptr);
    EXPECT_TRUE(log.ContainsText(
        "sound \"reader-test-noise\" not loaded: sounds/reader-test-noise.wav: not a RIFF/WAVE"));
    EXPECT_EQ(absent, nullptr);
    EXPECT_TRUE(log.ContainsText("sound \"reader-test-absent\" not loaded: " +
                                 (assets / "sounds" / "reader-test-absent.wav").string() +
                                 ": no such file"));
}

// A library clip names its file and reads it when first asked about its sound, through the
// reader installed then: the file written after the library loaded is the one heard, and a
// missing file warns once, at that first use.
TEST(AudioClipTest, ALibraryClipReadsItsFileWhenFirstAskedAboutItsSound) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "sounds");
    engine::AssetReader::SetShared(std::make_unique<engine::PosixAssetReader>(assets.Path()));
    // The document refers to its assets by the type name "AudioClip", so the audio types are
    // registered before it is loaded.
    engine::RegisterAudioTypes();
    engine::ContentLibrary library;
    engine::LogCapture log;
    library.LoadDocument(nlohmann::json::parse(R"({"assets": [
        {"name": "Tone", "type": "AudioClip", "fields": {"file": "lazy-test-tone"}},
        {"name": "Gone", "type": "AudioClip", "fields": {"file": "lazy-test-gone"}}]})"),
                         "content/Sounds.json");
    EXPECT_EQ(log.Entries().size(), 0u) << "nothing is read while the library loads";
    std::string why;
    const std::vector<int16_t> samples{1, -2, 3, -4, 5, -6};
    // Written only after the library has loaded; a clip read during loading would have found no
    // file.
    ASSERT_TRUE(engine::WriteWav(assets / "sounds" / "lazy-test-tone.wav", {8000, 2, samples}, why))
        << why;
    const auto* tone = library.Get<engine::AudioClip>("Tone");
    const auto* gone = library.Get<engine::AudioClip>("Gone");
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(gone, nullptr);
    // The first question about the sound reads the file; rate and channels come from it too, and 6
    // samples over 2 channels make 3 each.
    EXPECT_EQ(tone->data(), samples);
    EXPECT_EQ(tone->frequency(), 8000);
    EXPECT_EQ(tone->channels(), 2);
    EXPECT_EQ(tone->samplesPerChannel(), 3);
    // A missing file leaves an empty clip, not a null one. It is asked twice here so that a second
    // warning would show in the count.
    EXPECT_FLOAT_EQ(gone->length(), 0.0f);
    EXPECT_TRUE(gone->data().empty());
    engine::AssetReader::SetShared(nullptr);
    ASSERT_EQ(log.Entries().size(), 1u) << "one warning, however often the clip is asked";
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.ContainsText("sound \"lazy-test-gone\" not loaded"));
}

// A windowed run reads its sounds once its first frame is shown, so that no first play reads a
// file in a frame; a clip freed before then is passed over.
TEST(AudioClipTest, ReadingEveryWaitingClipReadsThemNowAndSkipsFreedOnes) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "sounds");
    engine::AssetReader::SetShared(std::make_unique<engine::PosixAssetReader>(assets.Path()));
    engine::RegisterAudioTypes();
    const nlohmann::json sounds = nlohmann::json::parse(R"({"assets": [
        {"name": "Tone", "type": "AudioClip", "fields": {"file": "read-now-tone"}}]})");
    engine::ContentLibrary library;
    library.LoadDocument(sounds, "content/Sounds.json");
    {
        // This library's clip is waiting to be read when the block ends and frees it, so
        // ReadAllWaiting must no longer hold on to it.
        engine::ContentLibrary gone;
        gone.LoadDocument(sounds, "content/Sounds.json");
    }
    std::string why;
    const std::vector<int16_t> samples{7, -7, 9};
    const std::filesystem::path file = assets / "sounds" / "read-now-tone.wav";
    ASSERT_TRUE(engine::WriteWav(file, {8000, 1, samples}, why)) << why;
    engine::AudioClip::ReadAllWaiting();
    std::filesystem::remove(file);  // from here on, only a clip already read has its sound
    const auto* tone = library.Get<engine::AudioClip>("Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->data(), samples);
    engine::AssetReader::SetShared(nullptr);
}
