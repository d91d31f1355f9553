/*
 * Runs the whole app headless to check that a recorded run can be played back exactly and that bad
 * files are turned away. Good recordings go through Play, which returns the final score as raw
 * bits for comparison. Malformed ones are only handed to the app's constructor, whose failure text
 * is then examined. The last test checks exit statuses and unwritable paths. Input state is
 * static, so it is reset around the runs to keep one from leaking into the next.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "app/Replay.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/DataDir.h"

namespace {

// Plays `frames` headless frames of an app with these options; the final score's bits.
uint32_t Play(AppOptions options, int frames) {
    // The options are taken by value, so forcing headless does not touch the caller's copy.
    // Comparing bits instead of floats allows no tolerance at all, and a score of plain zero comes
    // back as 0u.
    engine::InputSystem::Reset();
    options.headless = true;
    GameApp app(options);
    EXPECT_EQ(app.failure(), "");
    app.RunHeadless(frames);
    const uint32_t bits = std::bit_cast<uint32_t>(app.Score());
    engine::InputSystem::Reset();
    return bits;
}

class ReplayTest : public ::testing::Test {
protected:
    // An empty name yields the path of the data folder itself, which the last test uses as a file
    // that cannot be opened for writing.
    std::string File(const char* name) const { return (data.Path() / name).string(); }
    test::ScopedDataDir data;
    engine::LogCapture log;
};

TEST_F(ReplayTest, AReplayReachesTheRecordedScoreBitForBit) {
    AppOptions record;
    record.seed = 23;
    record.demo = true;  // the good pilot plays; its keys are what is recorded
    record.record = File("run.replay");
    const uint32_t recorded = Play(record, 900);
    ASSERT_NE(recorded, 0u) << "the pilot drove";
    EXPECT_TRUE(log.ContainsText("recorded 900 frames"));

    AppOptions replay;
    replay.replay = record.record;
    replay.seed = 99;  // the recording's seed wins
    // No frame count is given, so the score can match only if the length of the run comes from the
    // file.
    EXPECT_EQ(Play(replay, 0), recorded);
    EXPECT_TRUE(log.ContainsText("replay matches the recording"));
    EXPECT_FALSE(log.ContainsText("replay differs"));
}

// Recorded by a RelWithDebInfo build: a Debug (sanitizer) build plays it to the same score.
TEST_F(ReplayTest, ARecordingFromAnotherBuildTypePlaysToTheSameScore) {
    // Beside the assets, in the source tree.
    const std::string file =
        (std::filesystem::canonical(engine::AssetsFolder::Root()).parent_path() /
         "tests/app/data/demo-seed11.replay")
            .string();
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Recording recording;
    std::string why;
    if (!recording.Load(file, why)) {
        // A change of content makes the recording unplayable: it fails (never skips), so the
        // cross-build check cannot quietly stop checking.
        FAIL() << why
               << " (record it again: skidway --headless --frames 900 --demo "
                  "--seed 11 --record "
               << file << ")";
    }
    // The score is optional in a recording, and the last line of this test dereferences it.
    ASSERT_TRUE(recording.score.has_value());
    AppOptions replay;
    replay.replay = file;
    EXPECT_EQ(Play(replay, 0), std::bit_cast<uint32_t>(*recording.score));
}

TEST_F(ReplayTest, AReplayOfAnotherVersionOrCutShortIsRefusedWithAClearMessage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Taken from the running game so that the header cases get past the content check and reach
    // the fault each one is about. A fixed value would go stale with the next change of content.
    const std::string fingerprint = ContentFingerprint();
    const Case cases[] = {
        {"skidway replay 0\nseed 1\nend 10\n", "is not a replay of this version of the game"},
        {"skidway replay 1\ncontent 0123456789abcdef\nseed 1\nend 10\n",
         "was recorded with other game content"},
        {"skidway replay 1\nseed 1\nkey 5 d 1\n", "has no \"end\" line"},
        {"skidway replay 1\nseed 1\nkey 5 hyper 1\nend 10\n", "line 3: cannot be read"},
    };
    // The header's values are checked too, and what a message quotes shows no control bytes.
    const std::string head = "skidway replay 1\ncontent " + fingerprint + "\n";
    const std::string headerCases[][2] = {
        {head + "seed -1\nend 10\n", "line 3: cannot be read"},
        {head + "seed 1\nend -5\n", "line 4: cannot be read"},
        {head + "seed 1\nend 99999999999\n", "line 4: cannot be read"},
        {head + "seed 1\nkey -2 D 1\nend 10\n", "line 4: cannot be read"},
        {head + "seed 1\ntouch 3 1 inf 0x1p+7\nend 10\n", "line 4: cannot be read"},
        {head + "seed 1\nmove 3 nan 0x1p+7\nend 10\n", "line 4: cannot be read"},
        {head + "seed 1\nkey 20 D 1\nend 10\n", "an input at frame 20, after its end at frame 10"},
        {head + "seed 1\nkey 5 \x1b[2J\x07 1\nend 10\n", "\"key 5 \\x1b[2J\\x07 1\""},
        {"\x1b]0;title\x07\n", "it starts \"\\x1b]0;title\\x07\""},
    };
    for (const auto& [text, message] : headerCases) {
        SCOPED_TRACE(text);
        const std::string path = File("bad.replay");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the app opens the file.
        std::ofstream(path) << text;
        AppOptions replay;
        replay.replay = path;
        replay.headless = true;
        GameApp app(replay);
        EXPECT_NE(app.failure().find(message), std::string::npos) << app.failure();
        // Plain char may be signed, and without the cast bytes from 0x80 up would be negative and
        // count as control bytes. A newline is below 0x20 too, so the message must stay on one
        // line.
        for (char c : app.failure())
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20)
                << "a control byte: " << app.failure();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = File("bad.replay");
        std::ofstream(path) << c.text;
        AppOptions replay;
        replay.replay = path;
        replay.headless = true;
        GameApp app(replay);
        EXPECT_NE(app.failure().find(c.message), std::string::npos) << app.failure();
        EXPECT_NE(app.failure().find(path), std::string::npos) << "the file is named";
    }
}

// A replay that does not reach its recorded score, and a recording that cannot be written,
// end the program with status 1, never 0 after frames played for nothing.
TEST_F(ReplayTest, AMismatchOrAnUnwritableRecordingIsAFailedExit) {
    AppOptions record;
    record.seed = 5;
    record.demo = true;
    record.record = File("run.replay");
    record.headless = true;
    {
        // The inner scope destroys the app before the file is read back and rewritten below.
        engine::InputSystem::Reset();
        GameApp app(record);
        ASSERT_EQ(app.RunHeadless(300), 0);
    }
    std::string text;
    {
        std::ifstream in(record.record);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Searching from the end finds the last score line, so the seed and the inputs before it are
    // kept as recorded.
    const auto end = text.rfind("score ");
    ASSERT_NE(end, std::string::npos);
    // Only the score is replaced, so the file still loads and plays, and the mismatch shows up at
    // the end of the run as status 1.
    std::ofstream(record.record) << text.substr(0, end) << "score 0x1.8p+20\n";  // 1572864 m
    AppOptions replay;
    replay.replay = record.record;
    replay.headless = true;
    {
        engine::InputSystem::Reset();
        GameApp app(replay);
        ASSERT_EQ(app.failure(), "");
        EXPECT_EQ(app.RunHeadless(), 1);
        EXPECT_TRUE(log.ContainsText("replay differs from the recording"));
    }
    // Two kinds of bad path: one in folders that do not exist, and one that names a folder. Both
    // must be reported by the constructor, before a frame is played.
    for (const std::string& unwritable : {File("no/such/folder/run.replay"), File("")}) {
        SCOPED_TRACE(unwritable);
        AppOptions bad = record;
        bad.record = unwritable;
        GameApp app(bad);
        EXPECT_NE(app.failure().find("the recording cannot be written"), std::string::npos)
            << app.failure();
    }
    engine::InputSystem::Reset();
}

}  // namespace
