#include "engine/platform/BackgroundFileWriter.h"

#include "engine/backend/posix/ForkRegistry.h"

#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Waiter {
    bool finished = false;
    bool ok = false;
    std::string error;
};

using Clock = std::chrono::steady_clock;

struct Job {
    fs::path file;
    Clock::time_point due;  // held back until then, unless someone waits
    std::string contents;
    BackgroundFileWriter::Options options;
    std::vector<BackgroundFileWriter::Done> done;
    std::vector<Waiter*> waiters;  // callers of WriteAndWait, blocked until the outcome is in
    bool ok = false;
    std::string error;
};

using JobList = std::vector<std::unique_ptr<Job>>;

// Replaces the job's file; runs on the writer thread. `scratch` keeps its capacity between jobs.
bool Perform(const Job& job, std::string& scratch, std::string& error) {
    std::optional<FileLock> lock;
    if (job.options.lock) {
        lock = FileLock::Acquire(job.file, error);
        if (!lock) return false;
        // No other saver runs now, so any temporary beside the file is a killed writer's.
        RemoveLeftoverTemporaries(job.file);
    }
    const std::string* contents = &job.contents;
    if (job.options.merge) {
        std::string onDisk;
        const FileRead read = ReadWholeFile(job.file, onDisk, error);
        if (read == FileRead::Failed) return false;
        scratch = job.contents;
        if (!job.options.merge->Apply(read == FileRead::Ok ? &onDisk : nullptr, scratch, error))
            return false;
        contents = &scratch;
    }
    return ReplaceFileAtomically(job.file, *contents, error);
}

// A failed write that no callback hears.
void LogFailure(const Job& job) {
    Log::Warning(fmt::format("Could not write {}: {}", job.file.string(), job.error));
}

}  // namespace

struct BackgroundFileWriter::State {
    explicit State(std::chrono::milliseconds holdBack) : holdBack(holdBack) {
        // Jobs are made once and recycled: a handful of files, each waiting, in flight or
        // delivered. Room for them all up front, so a frame's delivery never grows a list.
        for (JobList* list : {&pending, &finished, &delivering, &spare})
            list->reserve(16);
        // A write swaps its caller's buffer for a spare job's: made with room for a save, so a
        // caller that reuses the buffer it got back never grows it on its own thread.
        for (int i = 0; i < kSpareJobs; ++i) {
            spare.push_back(std::make_unique<Job>());
            spare.back()->contents.reserve(kContentsRoom);
            spare.back()->done.reserve(4);
        }
    }
    static constexpr int kSpareJobs = 8;
    static constexpr std::size_t kContentsRoom = 16 * 1024;

    const std::chrono::milliseconds holdBack;
    std::mutex mutex;
    // Held through pointers so that a forked child, whose copies may have been in use by the
    // parent's writer thread, can start over with fresh ones.
    std::unique_ptr<std::condition_variable> work = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::condition_variable> progress = std::make_unique<std::condition_variable>();
    std::unique_ptr<std::thread> thread;
    bool stopping = false;
    int hurry = 0;  // callers blocked until writes are done: nothing is held back for them

    JobList pending;  // in the order first accepted; at most one per file
    std::unique_ptr<Job> inFlight;
    JobList finished;    // outcomes to deliver
    JobList delivering;  // the outcomes being delivered (swapped with `finished`)
    bool inDelivery = false;
    JobList spare;  // done with, kept for their buffers
    std::atomic<bool> hasFinished{false};

    // The spare job that last wrote `file` where there is one: its path is copied over an
    // equal one, which takes no new storage.
    std::unique_ptr<Job> TakeSpare(const fs::path& file) {
        if (spare.empty()) return std::make_unique<Job>();
        auto it =
            std::find_if(spare.begin(), spare.end(),
                         [&file](const std::unique_ptr<Job>& job) { return job->file == file; });
        if (it == spare.end()) it = spare.end() - 1;
        std::unique_ptr<Job> job = std::move(*it);
        spare.erase(it);
        return job;
    }
    void Recycle(std::unique_ptr<Job> job) {
        job->done.clear();
        job->waiters.clear();
        job->error.clear();
        job->options = {};
        spare.push_back(std::move(job));
    }
    Job* PendingFor(const fs::path& file) {
        for (auto& job : pending) {
            if (job->file == file) return job.get();
        }
        return nullptr;
    }
    bool Busy(const fs::path& file) {
        return PendingFor(file) || (inFlight && inFlight->file == file);
    }

    void Run();
    // With the mutex held: blocks until `done`, the writer writing without holding back.
    template <typename Done>
    void Hurry(std::unique_lock<std::mutex>& lock, Done done) {
        ++hurry;
        work->notify_all();
        progress->wait(lock, done);
        --hurry;
    }
    // With the mutex held: the file's waiting job (a new one if none waits), the writer told.
    Job& Accept(const fs::path& file, BackgroundFileWriter::Options options) {
        Job* job = PendingFor(file);
        if (!job) {
            pending.push_back(TakeSpare(file));
            job = pending.back().get();
            job->file = file;
            job->due = Clock::now() + holdBack;  // a newer write of it keeps this bound
        }
        job->options = std::move(options);
        if (!thread) thread = std::make_unique<std::thread>([this] { Run(); });
        work->notify_one();
        return *job;
    }
    // In a forked child: the parent's writer thread is not there, and the parent finishes its
    // own writes; the child forgets them and starts a writer of its own when it writes.
    void ResetAfterFork() {
        (void)thread.release();  // names a thread of the parent: never joined, never freed
        (void)work.release();
        (void)progress.release();
        work = std::make_unique<std::condition_variable>();
        progress = std::make_unique<std::condition_variable>();
        (void)inFlight.release();  // the parent's writer thread was using it
        pending.clear();
        finished.clear();
        hasFinished = false;
        stopping = false;
    }
};

void BackgroundFileWriter::State::Run() {
    std::string scratch;
    std::unique_lock lock(mutex);
    for (;;) {
        work->wait(lock, [this] { return stopping || !pending.empty(); });
        if (pending.empty()) return;  // stopping, and every write is done
        // Saves of one file in quick succession (run after run of a headless autoplay) become
        // one replace and one fsync; each is on disk by its due time all the same.
        work->wait_until(lock, pending.front()->due,
                         [this] { return stopping || hurry > 0 || pending.empty(); });
        if (pending.empty()) continue;
        inFlight = std::move(pending.front());
        pending.erase(pending.begin());
        Job& job = *inFlight;
        lock.unlock();
        std::string error;
        const bool ok = Perform(job, scratch, error);
        lock.lock();
        // A failure nobody waits for and nobody hears is logged at delivery.
        const bool unheard = job.waiters.empty() && job.done.empty();
        for (Waiter* waiter : job.waiters) {
            waiter->finished = true;
            waiter->ok = ok;
            waiter->error = error;
        }
        job.waiters.clear();
        // The buffer goes back to a saver at its next write: room for a save is made here,
        // on this thread, rather than there.
        if (job.contents.capacity() < kContentsRoom) job.contents.reserve(kContentsRoom);
        job.ok = ok;
        job.error = std::move(error);
        if (!job.done.empty() || (!ok && unheard)) {
            finished.push_back(std::move(inFlight));
            hasFinished.store(true, std::memory_order_release);
        } else {
            Recycle(std::move(inFlight));
        }
        inFlight.reset();
        progress->notify_all();
    }
}

BackgroundFileWriter::BackgroundFileWriter(std::chrono::milliseconds holdBack)
    : state_(std::make_unique<State>(holdBack)) {
    ForkRegistry::Add(state_.get(), state_->mutex,
                      [](void* state) { static_cast<State*>(state)->ResetAfterFork(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
    ForkRegistry::Remove(state_.get());
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->work->notify_all();
    }
    if (state_->thread) state_->thread->join();
    // Nothing is left to call back at this point (the callers may be gone): failures are
    // logged.
    for (auto& job : state_->finished) {
        if (!job->ok) LogFailure(*job);
    }
}

void BackgroundFileWriter::Write(const fs::path& file, std::string& contents, Done done,
                                 Options options) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    Job& job = s.Accept(file, std::move(options));
    // The older contents waiting here are never written: the newest win.
    job.contents.swap(contents);
    contents.clear();
    if (done) job.done.push_back(std::move(done));
}

bool BackgroundFileWriter::WriteAndWait(const fs::path& file, std::string_view contents,
                                        std::string& error, Options options) {
    State& s = *state_;
    Waiter waiter;
    std::unique_lock lock(s.mutex);
    Job& job = s.Accept(file, std::move(options));
    job.contents.assign(contents);
    job.waiters.push_back(&waiter);
    s.Hurry(lock, [&] { return waiter.finished; });
    error = std::move(waiter.error);
    return waiter.ok;
}

void BackgroundFileWriter::Prepare(const fs::path& file) {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    if (s.Busy(file)) return;
    for (const auto& job : s.spare) {
        if (job->file == file) return;
    }
    // The spare least likely to be another file's: one no write has used yet, else the oldest.
    auto it = std::find_if(s.spare.begin(), s.spare.end(),
                           [](const std::unique_ptr<Job>& job) { return job->file.empty(); });
    if (it == s.spare.end() && !s.spare.empty()) it = s.spare.begin();
    if (it == s.spare.end()) {
        s.spare.push_back(std::make_unique<Job>());
        it = s.spare.end() - 1;
        (*it)->contents.reserve(State::kContentsRoom);
    }
    (*it)->file = file;
    // Other files' writes take spares from the back: this one waits at the front for its own.
    std::rotate(s.spare.begin(), it, it + 1);
}

bool BackgroundFileWriter::PendingContents(const fs::path& file, std::string& contents) const {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    const Job* job = s.PendingFor(file);
    if (!job && s.inFlight && s.inFlight->file == file) job = s.inFlight.get();
    if (!job) return false;
    contents.assign(job->contents);
    return true;
}

void BackgroundFileWriter::Flush() {
    State& s = *state_;
    {
        std::unique_lock lock(s.mutex);
        s.Hurry(lock, [&] { return s.pending.empty() && !s.inFlight; });
    }
    DeliverOutcomes();
}

void BackgroundFileWriter::FlushFile(const fs::path& file) {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.Hurry(lock, [&] { return !s.Busy(file); });
}

void BackgroundFileWriter::DeliverOutcomes() {
    State& s = *state_;
    if (!s.hasFinished.load(std::memory_order_acquire)) return;
    // A callback may write again, or deliver: nothing shared is walked. The outer delivery
    // walks the kept list (no allocation); a nested one a list of its own.
    JobList nested;
    JobList* batchList = &nested;
    {
        std::lock_guard lock(s.mutex);
        if (!s.inDelivery) {
            s.inDelivery = true;
            batchList = &s.delivering;
        }
        batchList->swap(s.finished);
        s.hasFinished.store(false, std::memory_order_relaxed);
    }
    JobList& batch = *batchList;
    for (auto& job : batch) {
        if (job->done.empty()) LogFailure(*job);
        for (Done& done : job->done)
            done(job->ok, job->error);
        job->done.clear();  // what the callbacks hold goes now, not under the lock below
    }
    std::lock_guard lock(s.mutex);
    for (auto& job : batch)
        s.Recycle(std::move(job));
    batch.clear();
    if (batchList == &s.delivering) s.inDelivery = false;
}

std::size_t BackgroundFileWriter::PendingCount() const {
    State& s = *state_;
    std::lock_guard lock(s.mutex);
    return s.pending.size() + (s.inFlight ? 1 : 0);
}

BackgroundFileWriter& BackgroundFileWriter::Shared() {
    static BackgroundFileWriter writer;
    return writer;
}

}  // namespace engine
