#pragma once

#include "engine/scene/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

// Runs the routines of one scene. Each routine has an owner (a component, or
// none for routines started on the scene itself); the scene stops a
// component's routines when the component is destroyed or its object becomes
// inactive. Routines are resumed once per frame in start order by
// ResumeAll(), each only when its wait is over; a routine started or suspended
// during a frame is first checked in the next frame. An exception escaping a
// routine is logged and ends that routine only. Owned by Scene; never resumes
// a routine from inside another routine's step except a freshly started child.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Takes the routine over and runs it at once up to its first wait. A
    // routine that ends before waiting still gets a handle (no longer running).
    RoutineHandle Start(Routine routine, const Component* owner = nullptr);
    // Ends the routine (and any child it waits for); its locals are destroyed.
    // Unknown or finished handles are ignored. A routine that stops itself
    // runs on until its next wait and is then destroyed.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;
    std::size_t RunningCountOwnedBy(const Component* owner) const;

    // The routine step of the frame. Frames are told apart by
    // Time::FrameCount(), so the clocks must advance between two steps for a
    // wait to end.
    void ResumeAll();

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::uint64_t parent = 0;
        std::int64_t suspendedFrame = 0; // Time::FrameCount() when it last waited
        bool stopped = false;
        bool running = false;
    };

    Entry* Find(std::uint64_t id) const;
    // Resumes the entry and handles what it waits for next; false when it ended.
    void Run(Entry& entry);
    bool WaitOver(const Entry& entry) const;
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> m_Entries;
    std::uint64_t m_LastId = 0;
    int m_ResumeDepth = 0; // entries are only erased when no step or start is under way
};

} // namespace engine
