/*
 * Turns a recording into lines of text and back, and connects it to the input system's queue.
 * Recording and playback both hang on the same queue filter: the recorder's notes each event and
 * lets it pass, while the player's refuses whatever its own Step() is not queueing at that moment.
 * Each sets the filter when built and clears it when destroyed, so only one of the two should live
 * at a time. Loading checks each line as it is read, then the file as a whole, because an input
 * can only be compared with the last frame once the "end" line is known.
 */
#include "app/Replay.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/input/Keyboard.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace {

// Save() writes this line and Load() demands it exactly, so a change to the line format needs a
// new number here to turn older files away.
constexpr const char* kHeader = "skidway replay 1";

std::string Hex(float v) {
    // Hexadecimal notation writes a float's bits without decimal rounding, and strtof reads it
    // back to the same value.
    return fmt::format("{:a}", v);
}

// A finite float only: a position of infinity or NaN is no touch on a screen.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The end pointer must have moved, which rejects an empty text, and must stand at the
    // terminator, which rejects "1.5x".
    return end && *end == '\0' && end != text.c_str() && std::isfinite(out);
}

// A whole number in [0, max] with nothing after it; istream would take "-1" for an unsigned
// seed and wrap it.
template <class T>
bool ParseWhole(std::istringstream& words, T& out, T max) {
    std::string text;
    if (!(words >> text)) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // For "12x" from_chars succeeds but stops at the x, so the end check refuses it. A minus sign
    // fails the parse itself for an unsigned T; for an int, "-1" parses and the range check
    // refuses it. `out` may already be overwritten when this returns false.
    return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= max;
}

// The text as a message may show it: control bytes (a terminal would act on them) and bytes
// of no UTF-8 become \xNN.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        // Every byte from 0x80 up is escaped, valid UTF-8 included: an é shows as \xc3\xa9.
        if (c < 0x20 || c == 0x7f || c >= 0x80) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Frames a recording may hold: ten hours of 1/60 s frames.
constexpr int kMaxFrames = 60 * 60 * 60 * 10;

}  // namespace

bool Recording::CanWrite(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure by their result instead of throwing.
    std::error_code ec;
    const fs::path file(path);
    // A bare file name has an empty parent path, which means the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (file.filename().empty() || fs::is_directory(file, ec)) {
        why = fmt::format("\"{}\" is not a file name", path);
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        why = fmt::format("folder \"{}\" does not exist", folder.string());
        return false;
    }
    // Asked before the open below, which creates a file that is not there; only such a new file is
    // removed again.
    const bool existed = fs::exists(file, ec);
    // Append mode leaves an existing recording's content alone, where a plain open would truncate
    // it. The temporary stream is closed at the end of this statement, before the removal.
    const bool opens = std::ofstream(file, std::ios::app | std::ios::binary).good();
    if (!existed) fs::remove(file, ec);
    if (!opens) why = fmt::format("\"{}\" cannot be opened for writing", path);
    return opens;
}

// The whole text is built in memory before the file is touched. "end" comes last, so a file that
// was cut short lacks it and Load() can tell.
bool Recording::Save(const std::string& path, std::string& why) const {
    std::string text = fmt::format("{}\ncontent {}\nseed {}\nscreen {} {}\n", kHeader,
                                   ContentFingerprint(), seed, screenWidth, screenHeight);
    for (const RecordedInput& r : inputs) {
        const engine::QueuedInput& e = r.input;
        switch (e.kind) {
            case engine::QueuedInput::Kind::Key:
                text +=
                    fmt::format("key {} {} {}\n", r.frame, engine::KeyName(e.key), e.down ? 1 : 0);
                break;
            case engine::QueuedInput::Kind::Touch:
                text += fmt::format("touch {} {} {} {}\n", r.frame, e.down ? 1 : 0,
                                    Hex(e.position.x), Hex(e.position.y));
                break;
            case engine::QueuedInput::Kind::TouchMove:
                text +=
                    fmt::format("move {} {} {}\n", r.frame, Hex(e.position.x), Hex(e.position.y));
                break;
        }
    }
    text += fmt::format("end {}", frames);
    if (score) text += fmt::format(" score {}", Hex(*score));
    text += "\n";
    if (!engine::ReplaceFileAtomically(path, text, why)) return false;
    return true;
}

// A file that cannot be opened or has another header leaves this recording as it was. Past that
// point it is reset and filled line by line, so after a later failure it holds whatever was read
// so far and should not be played.
bool Recording::Load(const std::string& path, std::string& why) {
    std::ifstream in(path);
    if (!in) {
        why = fmt::format("replay \"{}\" cannot be opened", path);
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        why = fmt::format(
            "\"{}\" is not a replay of this version of the game (it starts \"{}\", "
            "not \"{}\")",
            path, Printable(line.substr(0, 40)), kHeader);
        return false;
    }
    *this = Recording{};
    const std::string fingerprint = ContentFingerprint();
    bool ended = false, fingerprinted = false;
    for (int number = 2; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        // Sets the message and returns false, so that a failed check can simply return its result.
        auto bad = [&] {
            why = fmt::format("replay \"{}\", line {}: cannot be read: \"{}\"", path, number,
                              Printable(line.substr(0, 120)));
            return false;
        };
        if (word == "content") {
            std::string recorded;
            words >> recorded;
            fingerprinted = true;
            if (recorded != fingerprint) {
                why = fmt::format(
                    "replay \"{}\" was recorded with other game content ({}, this "
                    "game has {}): it cannot be played back",
                    path, recorded, fingerprint);
                return false;
            }
        } else if (word == "seed") {
            if (!ParseWhole(words, seed, std::numeric_limits<uint64_t>::max())) return bad();
        } else if (word == "screen") {
            if (!(words >> screenWidth >> screenHeight) || screenWidth <= 0 || screenHeight <= 0)
                return bad();
        } else if (word == "key") {
            RecordedInput r;
            std::string name;
            int down = 0;
            if (!ParseWhole(words, r.frame, kMaxFrames) || !(words >> name >> down)) return bad();
            const std::optional<engine::Key> key = engine::KeyFromName(name);
            if (!key) return bad();
            r.input = {engine::QueuedInput::Kind::Key, *key, down != 0, {}};
            inputs.push_back(r);
        } else if (word == "touch" || word == "move") {
            RecordedInput r;
            int down = 0;
            std::string x, y;
            if (!ParseWhole(words, r.frame, kMaxFrames)) return bad();
            if (word == "touch" && !(words >> down)) return bad();
            if (!(words >> x >> y)) return bad();
            engine::Vector2 p;
            if (!ParseFloat(x, p.x) || !ParseFloat(y, p.y)) return bad();
            // The key is only a filler here, since playback reads just the position and, for a
            // touch, `down`. A "move" line carries no `down`, which stays 0.
            r.input = {word == "touch" ? engine::QueuedInput::Kind::Touch
                                       : engine::QueuedInput::Kind::TouchMove,
                       engine::Key::A, down != 0, p};
            inputs.push_back(r);
        } else if (word == "end") {
            std::string scoreWord, value;
            if (!ParseWhole(words, frames, kMaxFrames)) return bad();
            // The score is optional: a plain "end 2400" leaves it unset.
            if (words >> scoreWord >> value) {
                float s = 0;
                if (scoreWord != "score" || !ParseFloat(value, s)) return bad();
                score = s;
            }
            ended = true;
        } else if (!word.empty()) {
            return bad();
        }
    }
    if (!ended) {
        why = fmt::format("replay \"{}\" has no \"end\" line: the recording was cut short", path);
        return false;
    }
    // An input at the end frame itself still passes; only later ones are refused.
    for (const RecordedInput& r : inputs) {
        if (r.frame > frames) {
            why = fmt::format("replay \"{}\" has an input at frame {}, after its end at frame {}",
                              path, r.frame, frames);
            return false;
        }
    }
    if (!fingerprinted) {
        why =
            fmt::format("replay \"{}\" does not say which game content it was recorded with", path);
        return false;
    }
    return true;
}

ReplayPlayer::ReplayPlayer(const Recording& recording) : recording_(recording) {
    // The filter keeps a pointer to this player, one reason why the class cannot be copied.
    engine::InputSystem::SetQueueFilter([this](const engine::QueuedInput&) { return queueing_; });
}

ReplayPlayer::~ReplayPlayer() {
    engine::InputSystem::SetQueueFilter({});
}

void ReplayPlayer::Step(int frame) {
    queueing_ = true;
    // `next_` carries on from the last call, so each event is queued once. Comparing with <= also
    // delivers events of frames that were skipped. The loop stops at the first later event, so it
    // relies on the inputs being in frame order, as the recorder appends them.
    for (; next_ < recording_.inputs.size() && recording_.inputs[next_].frame <= frame; ++next_) {
        const engine::QueuedInput& e = recording_.inputs[next_].input;
        switch (e.kind) {
            case engine::QueuedInput::Kind::Key:
                engine::InputSystem::QueueKey(e.key, e.down);
                break;
            case engine::QueuedInput::Kind::Touch:
                engine::InputSystem::QueueTouch(e.down, e.position);
                break;
            case engine::QueuedInput::Kind::TouchMove:
                engine::InputSystem::QueueTouchMove(e.position);
                break;
        }
    }
    // From here until the next Step() every other source's events are refused again.
    queueing_ = false;
}

InputRecorder::InputRecorder(Recording& recording, const int& frame) : recording_(recording) {
    // `frame` is captured by reference, so each event gets the caller's counter as it stands when
    // the event is queued. The counter and the recording must both outlive the recorder.
    engine::InputSystem::SetQueueFilter([this, &frame](const engine::QueuedInput& e) {
        recording_.inputs.push_back({frame, e});
        return true;
    });
}

InputRecorder::~InputRecorder() {
    engine::InputSystem::SetQueueFilter({});
}
