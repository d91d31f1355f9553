// Scheduler: runs the routines of one scene. The frame resumes the routines that wait one frame
// or a number of seconds (ResumeFrameWaits) and, after rendering, those that wait for the end of
// the frame (ResumeEndOfFrame). Waiting again reuses the lists' storage, so a steady frame of
// routines allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step now. `owner` identifies whose routines StopOwnedBy stops;
    // `ownerCount`, if given, is kept equal to the owner's number of running routines.
    RoutineHandle Start(Routine routine, const void* owner, int* ownerCount = nullptr);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const void* owner);
    void StopAll();
    bool Running(RoutineHandle handle) const;
    size_t RunningCount() const { return records_.size() - free_.size(); }

    void ResumeFrameWaits();
    void ResumeEndOfFrame();

private:
    friend struct detail::WaitAwaiter;
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Record {
        Routine::Handle handle;
        const void* owner = nullptr;
        int* ownerCount = nullptr;
        uint32_t generation = 1;
        detail::WaitKind wait = detail::WaitKind::None;
        uint64_t waitFrame = 0;
        uint32_t awaited = kNone;      // the routine this one waits for
        uint32_t firstWaiter = kNone;  // routines waiting for this one, linked by nextWaiter
        uint32_t nextWaiter = kNone;
        bool running = false;
        bool stopRequested = false;
        bool inUse = false;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        double deadline;
    };

    void Wait(uint32_t slot, detail::WaitKind kind, float seconds, RoutineHandle target);
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void Unlink(uint32_t waiter);
    bool Waiting(const Entry& e, detail::WaitKind kind) const;
    void ResumeDue(std::vector<Entry>& list, detail::WaitKind kind, double now);

    std::vector<Record> records_;
    std::vector<uint32_t> free_;
    std::vector<Entry> nextFrame_, nextFrameSwap_;
    std::vector<Entry> endOfFrame_, endOfFrameSwap_;
    std::vector<Entry> timed_, realTimed_;
};

}  // namespace engine
