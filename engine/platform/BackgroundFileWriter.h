// BackgroundFileWriter: whole-file saves off the calling thread. The caller hands over the new
// contents and returns; one writer thread replaces the file atomically (ReplaceFileAtomically:
// temporary, fsync, rename, folder sync), so the frame never waits for the disk.
//
//   auto& writer = engine::BackgroundFileWriter::Shared();
//   writer.Write(path, std::move(text), [](bool ok, const std::string& why) { ... });
//   ...
//   writer.Flush();   // every accepted write is on disk; outcomes delivered
//
// - Saves of one file coalesce: a write accepted while an older one of the same file still
//   waits replaces its contents, so the latest contents win and an older one is never written
//   after a newer one. Every caller of a coalesced write hears the outcome of the write that
//   carried its contents (or newer ones).
// - PendingContents gives a file's contents as they will be once its accepted writes are done,
//   so a read in this process never sees the file behind its own saves.
// - Outcomes (`Done`) are delivered on the thread that calls DeliverOutcomes or Flush (the main
//   thread: Scene::RunFrame delivers once a frame); a failure without a `Done` is logged there
//   with the file and the reason.
// - A write is held back for up to `holdBack` (1 s for the shared writer) from the first
//   accepted write of its file, so saves in quick succession (the run ends of a headless
//   autoplay) become one replace and one fsync. Flush, FlushFile, WriteAndWait and the exit hold
//   nothing back.
// - WriteAndWait is the synchronous path, for callers that must know the file is in place.
// - The shared writer is flushed by AppLifecycle (background, quit) and at exit; a process
//   forked while it runs starts with no writes of its parent's and a writer of its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A rewrite of a file's new contents from what the file holds, made on the writer thread with
// the file's lock held (a read-compare-write no other saver can come between).
class FileMerge {
public:
    virtual ~FileMerge() = default;
    // `onDisk` is null when there is no file. Runs on the writer thread: an implementation
    // touches only its arguments and state it guards itself. False (with `error`) fails the
    // write.
    virtual bool Apply(const std::string* onDisk, std::string& contents,
                       std::string& error) const = 0;
};

struct FileWriteOptions {
    // Hold FileLock(file) around the write and clear killed writers' temporaries first.
    bool lock = false;
    std::shared_ptr<const FileMerge> merge;  // only with `lock`
};

class BackgroundFileWriter {
public:
    using Done = std::function<void(bool ok, const std::string& error)>;
    using Options = FileWriteOptions;

    static constexpr std::chrono::milliseconds kHoldBack{1000};

    explicit BackgroundFileWriter(std::chrono::milliseconds holdBack = kHoldBack);
    // Finishes every accepted write.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Accepts the write and returns at once. `contents` is taken over; the string it leaves
    // holds a previous save's buffer where there was one, so a caller reusing it allocates less.
    void Write(const std::filesystem::path& file, std::string& contents, Done done = {},
               Options options = {});
    // Accepts the write and blocks until it is done (after every earlier write of the file).
    bool WriteAndWait(const std::filesystem::path& file, std::string_view contents,
                      std::string& error, Options options = {});

    // Gives a spare job the file's path ahead of its first write, which then copies no path.
    void Prepare(const std::filesystem::path& file);
    // True, with the contents of the newest accepted write of `file`, while one is not done.
    bool PendingContents(const std::filesystem::path& file, std::string& contents) const;

    // Blocks until every write accepted before the call is done, then delivers the outcomes.
    void Flush();
    // Blocks until the writes of `file` accepted before the call are done (delivers nothing).
    void FlushFile(const std::filesystem::path& file);
    // Runs the `Done` of every finished write (and logs failures without one). Cheap when
    // there is nothing to deliver.
    void DeliverOutcomes();

    // Accepted writes not yet done.
    std::size_t PendingCount() const;

    static BackgroundFileWriter& Shared();

    struct State;  // the implementation's

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
