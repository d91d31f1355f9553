/*
 * Runs coroutines step by step from slots in one record table. A step ends at a co_await, which
 * calls Wait to file the slot in a list or in the awaited routine's chain of waiters; the two
 * frame passes and Finish later hand it back to Resume. Stopping does not search the lists: an
 * entry carries the slot's generation, and Waiting rejects it once that has moved on. Resuming can
 * start routines and so reallocate the table, so references into it must not be kept across Resume
 * or Finish.
 */
#include "engine/routines/Scheduler.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

using detail::WaitKind;

bool RoutineHandle::Running() const {
    return scheduler_ && scheduler_->Running(*this);
}

// Logs and returns, so the coroutine goes on to its final suspend point and Resume finishes it
// like one that ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

// Waiting for an empty handle or an ended routine goes straight on; other kinds suspend, even
// Seconds{0}.
bool detail::WaitAwaiter::await_ready() const noexcept {
    return kind == WaitKind::Routine && !target.Running();
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    scheduler->Wait(slot, kind, seconds, target);
}

// Room for the routines of a busy scene from the start, so starting one in a frame allocates
// nothing but, the first few times, its frame.
Scheduler::Scheduler() {
    constexpr size_t kRoutines = 128;
    records_.reserve(kRoutines);
    free_.reserve(kRoutines);
    for (auto* list :
         {&nextFrame_, &nextFrameSwap_, &endOfFrame_, &endOfFrameSwap_, &timed_, &realTimed_})
        list->reserve(kRoutines);
}

Scheduler::~Scheduler() {
    StopAll();
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner, int* ownerCount) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    // The generation survives the reset, so handles and list entries from the slot's earlier use
    // stay invalid.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.handle = h;
    r.owner = owner;
    r.ownerCount = ownerCount;
    r.inUse = true;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    if (ownerCount) ++*ownerCount;
    // Made before the first step, which may run to the end; the caller then gets a handle that is
    // no longer Running.
    const RoutineHandle handle(this, slot, generation);
    Resume(slot);
    return handle;
}

bool Scheduler::Running(RoutineHandle h) const {
    return h.scheduler_ == this && h.slot_ < records_.size() && records_[h.slot_].inUse &&
           records_[h.slot_].generation == h.generation_;
}

void Scheduler::Stop(RoutineHandle h) {
    if (!Running(h)) return;
    Record& r = records_[h.slot_];
    if (r.running) {
        r.stopRequested = true;  // finished once its current step returns
    } else {
        Finish(h.slot_);
    }
}

void Scheduler::StopOwnedBy(const void* owner) {
    // Mark them all first: finishing one wakes those waiting for it, which must not include
    // another routine of the same owner.
    for (Record& r : records_) {
        if (r.inUse && r.owner == owner) r.stopRequested = true;
    }
    // A running one ends when its current step returns.
    for (uint32_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        if (r.inUse && r.owner == owner && !r.running) Finish(i);
    }
}

void Scheduler::StopAll() {
    for (uint32_t i = 0; i < records_.size(); ++i) {
        if (records_[i].inUse) Stop(RoutineHandle(this, i, records_[i].generation));
    }
}

void Scheduler::Wait(uint32_t slot, WaitKind kind, float seconds, RoutineHandle target) {
    Record& r = records_[slot];
    r.wait = kind;
    r.waitFrame = Time::FrameCount();
    const Entry e{slot, r.generation, 0.0};
    switch (kind) {
        case WaitKind::NextFrame:
            nextFrame_.push_back(e);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(e);
            break;
        case WaitKind::Seconds:
            timed_.push_back({slot, r.generation, Time::Now() + seconds});
            break;
        case WaitKind::RealSeconds:
            realTimed_.push_back({slot, r.generation, Time::RealNow() + seconds});
            break;
        case WaitKind::Routine: {
            Record& t = records_[target.slot_];
            r.awaited = target.slot_;
            // Waiters are linked at the front: if A and then B wait for the same routine, B
            // resumes first.
            r.nextWaiter = t.firstWaiter;
            t.firstWaiter = slot;
            break;
        }
        case WaitKind::None:
            break;
    }
}

bool Scheduler::Waiting(const Entry& e, WaitKind kind) const {
    const Record& r = records_[e.slot];
    return r.inUse && r.generation == e.generation && r.wait == kind && !r.stopRequested;
}

void Scheduler::Resume(uint32_t slot) {
    Routine::Handle h = records_[slot].handle;
    records_[slot].wait = WaitKind::None;
    // While this is set, Stop only marks the record, since a coroutine's frame must not be
    // destroyed in the middle of its step.
    records_[slot].running = true;
    h.resume();
    Record& r = records_[slot];  // the step may have started routines and moved the records
    r.running = false;
    if (h.done() || r.stopRequested) Finish(slot);
}

// Takes a waiter out of its target's chain by redirecting the link that points to it: with C, B, A
// chained, removing B makes C point to A.
void Scheduler::Unlink(uint32_t waiter) {
    Record& w = records_[waiter];
    if (w.awaited == kNone) return;
    uint32_t* link = &records_[w.awaited].firstWaiter;
    while (*link != kNone && *link != waiter)
        link = &records_[*link].nextWaiter;
    if (*link == waiter) *link = w.nextWaiter;
    w.awaited = kNone;
    w.nextWaiter = kNone;
}

void Scheduler::Finish(uint32_t slot) {
    Unlink(slot);
    Record& r = records_[slot];
    Routine::Handle h = r.handle;
    uint32_t waiter = r.firstWaiter;
    if (r.ownerCount) --*r.ownerCount;
    r.inUse = false;
    r.handle = {};
    r.firstWaiter = kNone;
    // From here on, old handles and queued entries for this slot no longer match.
    ++r.generation;
    free_.push_back(slot);
    h.destroy();
    // Those waiting for this routine go on now.
    while (waiter != kNone) {
        // Read before resuming, because the waiter may join another chain in its next step.
        const uint32_t next = records_[waiter].nextWaiter;
        records_[waiter].awaited = kNone;
        records_[waiter].nextWaiter = kNone;
        const Record& w = records_[waiter];
        if (w.inUse && w.wait == WaitKind::Routine && !w.stopRequested) Resume(waiter);
        waiter = next;
    }
}

// Compacts the list in place while resuming. With a due and b, c not, and a waiting again, the
// list is b, c, c, new a; kept is 2 and count 3, so the erase leaves b, c, new a.
void Scheduler::ResumeDue(std::vector<Entry>& list, WaitKind kind, double now) {
    const uint64_t frame = Time::FrameCount();
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // A copy, since Resume may append to this list and move its storage.
        const Entry e = list[i];
        if (!Waiting(e, kind)) continue;
        // The tolerance absorbs float frame times summing to just under a whole wait.
        if (records_[e.slot].waitFrame < frame && e.deadline <= now + 1e-6) {
            Resume(e.slot);
        } else {
            list[kept++] = e;
        }
    }
    // Waits that started during this pass were appended after `count`.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scheduler::ResumeFrameWaits() {
    const uint64_t frame = Time::FrameCount();
    // Swapping lets resumed routines queue new waits in nextFrame_ while the old list is walked.
    nextFrame_.swap(nextFrameSwap_);
    for (const Entry& e : nextFrameSwap_) {
        if (!Waiting(e, WaitKind::NextFrame)) continue;
        if (records_[e.slot].waitFrame < frame) {
            Resume(e.slot);
        } else {
            nextFrame_.push_back(e);  // began waiting this frame: next frame
        }
    }
    nextFrameSwap_.clear();
    ResumeDue(timed_, WaitKind::Seconds, Time::Now());
    ResumeDue(realTimed_, WaitKind::RealSeconds, Time::RealNow());
}

void Scheduler::ResumeEndOfFrame() {
    // There is no frame test here, so a wait begun earlier in this frame ends now; one begun
    // during the pass goes to the other list and stays for the next call.
    endOfFrame_.swap(endOfFrameSwap_);
    for (const Entry& e : endOfFrameSwap_) {
        if (Waiting(e, WaitKind::EndOfFrame)) Resume(e.slot);
    }
    endOfFrameSwap_.clear();
}

}  // namespace engine
