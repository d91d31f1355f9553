// Replay: a run's recording, to play it back exactly. A recording is the seed, the screen size
// and every input event with the frame it was queued in; frames are fixed at 1/60 s while
// recording and playing back, so the same events give the same run, score bit for bit.
// The file is text:
//
//   skidway replay 1
//   content 5f3c9a21e07b44d0          the content's fingerprint (assets/content, scenes)
//   seed 42
//   screen 540 960
//   key 61 D 1                        frame, key, down (1) or up (0)
//   touch 300 1 0x1.2p+7 0x1.4p+9     frame, down, x, y (exact hexadecimal floats)
//   move 310 0x1.3p+7 0x1.4p+9
//   end 2400 score 0x1.e4b2p+9        frames run, final score (exact)
//
// A file of another format or recorded with other content is refused with a message saying so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentFingerprint.h"
#include "engine/input/InputSystem.h"

// A replay needs the same track and the same values: the content's fingerprint.
using engine::ContentFingerprint;

struct RecordedInput {
    int frame = 0;
    engine::QueuedInput input;
};

struct Recording {
    uint64_t seed = 0;
    int screenWidth = 540, screenHeight = 960;
    std::vector<RecordedInput> inputs;
    int frames = 0;
    std::optional<float> score;  // what the recorded run ended with, when it ended cleanly

    // False with `why` when the file cannot be read or is not a replay of this version.
    bool Load(const std::string& path, std::string& why);
    bool Save(const std::string& path, std::string& why) const;
    // Whether a recording can be saved at `path` (its folder exists and takes a file there);
    // nothing is left behind.
    static bool CanWrite(const std::string& path, std::string& why);
};

// Plays a recording's events into the input system at their frames, and keeps every other
// event (the window's, a pilot's) out while it lives.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Recording& recording);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Queues the events of `frame`; call in the frame's input slot.
    void Step(int frame);
    bool Finished(int frame) const { return frame >= recording_.frames; }

private:
    const Recording& recording_;
    size_t next_ = 0;
    bool queueing_ = false;
};

// Records every queued event with the frame it came in, while it lives.
class InputRecorder {
public:
    explicit InputRecorder(Recording& recording, const int& frame);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

private:
    Recording& recording_;
};
