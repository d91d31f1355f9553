/*
 * Checks sound files and clips from the bytes on disk up to the length in seconds. The first test
 * writes samples, reads them back and feeds the parser broken input; the last loads clips by name
 * through a shared asset reader set on a temporary folder. A refused file has to come with its
 * reason, in the string passed in or in the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/posix/PosixAssetReader.h"
#include "engine/platform/Log.h"
#include "tests/engine/platform/TempFolder.h"

TEST(WavFileTest, WrittenSamplesReadBackAndBadFilesAreRefused) {
    engine::test::TempFolder dir;
    // Takes in both ends of the 16-bit range and values around zero, so a mistake in sign or byte
    // order would show.
    const engine::WavData wav{22050, 1, {0, 1, -1, 32767, -32768, 1234}};
    std::string why;
    ASSERT_TRUE(engine::WriteWav(dir.Path() / "a.wav", wav, why)) << why;
    engine::WavData back;
    ASSERT_TRUE(engine::ReadWav(dir.Path() / "a.wav", back, why)) << why;
    EXPECT_EQ(22050, back.sampleRate);
    EXPECT_EQ(1, back.channels);
    EXPECT_EQ(wav.samples, back.samples);

    EXPECT_FALSE(engine::ParseWav(std::vector<uint8_t>{'R', 'I', 'F', 'F'}, back, why));
    std::vector<uint8_t> truncated(44, 0);
    // The count of 20 is given because the literal contains zero bytes. The data chunk claims 255
    // bytes, but only 24 of the 44 are left after its header.
    std::copy_n("RIFF\0\0\0\0WAVEdata\xff\0\0\0", 20, truncated.begin());
    EXPECT_FALSE(engine::ParseWav(truncated, back, why));
    EXPECT_EQ("truncated chunk", why);
    EXPECT_FALSE(engine::ReadWav(dir.Path() / "missing.wav", back, why));
}

TEST(AudioClipTest, LengthFollowsRateAndChannels) {
    engine::AudioClip stereo("s", 48000, 2, std::vector<int16_t>(48000, 0));
    // 48000 samples over two channels are 24000 for each, which at 48000 a second last 0.5 s. A
    // clip without samples or format has length 0.
    EXPECT_EQ(24000, stereo.samplesPerChannel());
    EXPECT_FLOAT_EQ(0.5f, stereo.length());
    EXPECT_FLOAT_EQ(0.0f, engine::AudioClip().length());
}

TEST(AudioClipTest, ClipsAreReadThroughTheAssetReaderAndAMissingOneIsNamed) {
    engine::test::TempFolder assets;
    std::filesystem::create_directories(assets / "sounds");
    std::string why;
    // 800 samples over two channels are 400 for each, and at 8000 a second that makes the 0.05 s
    // expected below.
    ASSERT_TRUE(engine::WriteWav(assets / "sounds" / "reader-test-tone.wav",
                                 {8000, 2, std::vector<int16_t>(800, 7)}, why))
        << why;
    engine::test::WriteFile(assets / "sounds" / "reader-test-noise.wav", "RIFF, but not a WAVE");
    engine::AssetReader::SetShared(std::make_unique<engine::PosixAssetReader>(assets.Path()));
    engine::LogCapture log;
    const engine::AudioClip* tone = engine::AudioClip::Load("reader-test-tone");
    const engine::AudioClip* noise = engine::AudioClip::Load("reader-test-noise");
    const engine::AudioClip* absent = engine::AudioClip::Load("reader-test-absent");
    // Put back before the next ASSERT, which would otherwise leave the test early with the shared
    // reader still set on the temporary folder.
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
