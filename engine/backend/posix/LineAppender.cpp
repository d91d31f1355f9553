/*
 * Appends lines to a file from a thread of its own, so that the caller does no file work. Append
 * moves a line into `pending` and wakes the thread; Run swaps `pending` with `batch`, writes
 * without holding the mutex and puts the emptied strings into `spare`, from which Append hands one
 * back to its caller. Flush waits for the thread to catch up, and TakeFailure collects the first
 * error since it was last asked.
 */
#include "engine/backend/posix/LineAppender.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/backend/posix/ForkRegistry.h"

namespace engine {

namespace fs = std::filesystem;

struct LineAppender::State {
    // With this many buffers made in advance, Append can return a line with room in it while up to
    // eight are waiting or being written; beyond that the caller gets one without reserved room.
    static constexpr std::size_t kSpareLines = 8;
    static constexpr std::size_t kLineRoom = 256;

    State(fs::path file, std::uintmax_t maxBytes) : file(std::move(file)), maxBytes(maxBytes) {
        // this->file, because the parameter of the same name has been moved from.
        older = this->file;
        older += ".1";
        pending.reserve(64);
        batch.reserve(64);
        spare.reserve(64);
        for (std::size_t i = 0; i < kSpareLines; ++i) {
            spare.emplace_back();
            spare.back().reserve(kLineRoom);
        }
    }

    const fs::path file;
    fs::path older;
    const std::uintmax_t maxBytes;

    std::mutex mutex;
    // Held through pointers so that a forked child, whose copies may have been in use by the
    // parent's thread, can start over with fresh ones.
    std::unique_ptr<std::condition_variable> work = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::condition_variable> done = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::thread> thread;
    bool stopping = false;
    // True while `batch` is written without the mutex; `pending` may be empty by then, so Flush
    // has to look at both.
    bool writing = false;
    std::vector<std::string> pending;  // handed over, not yet taken by the thread
    std::vector<std::string> batch;    // the thread's, being written
    std::vector<std::string> spare;    // written, kept for their buffers
    std::string failure;

    void Run();
    void Write(const std::vector<std::string>& lines, std::string& error) const;
    // Called in the child with the mutex held. It releases the thread object because destroying a
    // joinable std::thread ends the process. The null pointer left behind tells Append to start a
    // new thread.
    void ResetAfterFork() {
        (void)thread.release();  // names a thread of the parent: never joined, never freed
        (void)work.release();
        (void)done.release();
        work = std::make_unique<std::condition_variable>();
        done = std::make_unique<std::condition_variable>();
        pending.clear();
        writing = false;
        stopping = false;
    }
};

void LineAppender::State::Write(const std::vector<std::string>& lines, std::string& error) const {
    std::error_code ec;
    // An error here is not checked: if the folder is missing, the open below fails and reports it.
    fs::create_directories(file.parent_path(), ec);
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    for (const std::string& line : lines) {
        if (fd < 0) break;
        // Each line goes out in one write on an O_APPEND descriptor, so it lands whole at the end
        // of the file. A short write counts as a failure and ends the batch.
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            error = fmt::format("could not write to {}: {}", file.string(), std::strerror(errno));
            break;
        }
        // The full file becomes `<file>.1`, replacing the older one.
        struct stat st {};
        // The size is checked after the line is written, so a file can pass the limit by one line:
        // with maxBytes 1000, a 30-byte line takes 990 to 1020 and the file is rotated; at exactly
        // 1000 it stays.
        if (::fstat(fd, &st) != 0 || static_cast<std::uintmax_t>(st.st_size) <= maxBytes) continue;
        ::close(fd);
        fs::rename(file, older, ec);
        if (ec) error = fmt::format("could not rotate {}: {}", file.string(), ec.message());
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    }
    // Covers both the first open and the one after a rotation; an error from the rotation itself
    // is kept.
    if (fd < 0 && error.empty())
        error = fmt::format("could not write to {}: {}", file.string(), std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

void LineAppender::State::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        // The condition is tested under the mutex, so a line appended before the wait began is not
        // missed.
        work->wait(lock, [this] { return stopping || !pending.empty(); });
        if (pending.empty()) return;  // stopping, and every line is written
        // `batch` is empty here, so callers go on filling an empty `pending` during the write.
        batch.swap(pending);
        writing = true;
        lock.unlock();
        std::string error;
        Write(batch, error);
        lock.lock();
        writing = false;
        // Only the first failure is kept until TakeFailure takes it.
        if (!error.empty() && failure.empty()) failure = std::move(error);
        for (std::string& line : batch) {
            line.clear();
            // Room for the next line is made here rather than by the caller.
            if (line.capacity() < kLineRoom) line.reserve(kLineRoom);
            spare.push_back(std::move(line));
        }
        batch.clear();
        done->notify_all();
    }
}

LineAppender::LineAppender(fs::path file, std::uintmax_t maxBytes)
    : state_(std::make_unique<State>(std::move(file), maxBytes)) {
    ForkRegistry::Add(state_.get(), state_->mutex,
                      [](void* state) { static_cast<State*>(state)->ResetAfterFork(); });
    // Started now, at load, rather than by the first line (a forked child starts its own).
    std::lock_guard lock(state_->mutex);
    // Created under the mutex, which a fork has to take first, so a child never sees `thread` half
    // set.
    state_->thread = std::make_unique<std::thread>([s = state_.get()] { s->Run(); });
}

LineAppender::~LineAppender() {
    // Comes before the mutex is taken, since the fork handlers lock the registry first and this
    // mutex second.
    ForkRegistry::Remove(state_.get());
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->work->notify_all();
    }
    // The thread leaves only when `pending` is empty, so this waits until the remaining lines have
    // been handled. A forked child that appended nothing has no thread to join.
    if (state_->thread) state_->thread->join();
}

void LineAppender::Append(std::string& line) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    line += '\n';
    s.pending.push_back(std::move(line));
    // A moved-from string may hold anything, so it is emptied before the caller gets it back, with
    // a spare buffer if there is one.
    line.clear();
    if (!s.spare.empty()) {
        line.swap(s.spare.back());
        s.spare.pop_back();
    }
    // The constructor has already started the thread, so this applies in a forked child.
    if (!s.thread) s.thread = std::make_unique<std::thread>([&s] { s.Run(); });
    s.work->notify_one();
}

// Waits until the lines are handled, which includes those that failed; TakeFailure tells whether
// any did.
void LineAppender::Flush() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.done->wait(lock, [&s] { return s.pending.empty() && !s.writing; });
}

bool LineAppender::TakeFailure(std::string& what) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.failure.empty()) return false;
    what = std::move(s.failure);
    s.failure.clear();
    return true;
}

}  // namespace engine
