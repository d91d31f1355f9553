// LineAppender: appends whole lines to a file on a thread of its own, so the frame that makes a
// line never opens or writes the file. Lines are handed over by swapping buffers: the caller
// gives a filled string and gets back an empty one with room (a line that went before), so a
// caller that reuses what it got back allocates nothing once a few lines have gone through.
//
//   LineAppender events(folder / "analytics.jsonl", 1 << 20);
//   std::string line = ...;      // one line, without its newline
//   events.Append(line);         // `line` now holds a spare buffer
//   events.Flush();              // every line handed over is in the file
//
// The file is bounded: once it holds more than `maxBytes` it becomes `<file>.1` (replacing the
// one before) and a new file starts. The lines of one appender reach the file in the order they
// were handed over; the appender is destroyed only after writing them all. Failures are kept
// for the caller's thread to report (TakeFailure), since the log belongs to the main thread. A
// process forked while the thread runs starts with no lines of its parent's and a thread of its
// own when it appends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class LineAppender {
public:
    LineAppender(std::filesystem::path file, std::uintmax_t maxBytes);
    ~LineAppender();
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;

    // Takes the line (a newline is added) and leaves `line` holding an empty spare buffer.
    void Append(std::string& line);
    // Blocks until every line handed over before the call is in the file.
    void Flush();
    // True, with what went wrong since the last call, when a write or a rotation failed.
    bool TakeFailure(std::string& what);

    struct State;  // the implementation's

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
