/*
 * Runs coroutines as entries in one list, in starting order. Start runs a routine to its first
 * wait; each ResumeAll then tests the waits and resumes those that are over. A child routine gets
 * an entry of its own, linked to its parent by id. Stopping only marks an entry and frees its
 * coroutine; the entry itself is erased by Compact, and only while no resume or stop loop is
 * active, which m_ResumeDepth counts. That is why references to entries stay good while routines
 * start and stop one another.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/app/Time.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

namespace {

// Allows for the rounding of summed frame times: a wait of 0.5 s at 60 frames
// per second ends after exactly 30 frames.
constexpr double TIME_EPSILON = 1e-6;

// An exception_ptr can't be inspected directly, so it is thrown again to read its message.
std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler()
{
    for (auto& entry : m_Entries) {
        if (entry->handle) {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner)
{
    if (!routine.Valid()) {
        return {};
    }
    Compact();
    auto entry = std::make_unique<Entry>();
    entry->id = ++m_LastId;
    entry->handle = routine.Release();
    entry->owner = owner;
    Entry& e = *entry;
    m_Entries.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    // The raised depth keeps a Start made from inside this routine from compacting the list and
    // freeing the entry in use.
    ++m_ResumeDepth;
    Run(e);
    --m_ResumeDepth;
    return handle;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const
{
    if (id == 0) {
        return nullptr;
    }
    for (const auto& entry : m_Entries) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

// Resumes the routine until it waits, ends, fails or is stopped. It goes round again only when a
// child has ended without waiting: a parent that awaits two such children passes both in one call.
void RoutineScheduler::Run(Entry& entry)
{
    // A routine may start others while it runs, which may move m_Entries'
    // buffer but never the entries themselves.
    for (;;) {
        entry.running = true;
        entry.handle.resume();
        entry.running = false;
        // The promise can still be read after the coroutine has ended, because final_suspend
        // suspends and so leaves the frame alive until it is destroyed.
        auto& promise = entry.handle.promise();
        if (promise.error) {
            Log::Exception("Routine failed: " + Describe(promise.error), "");
            promise.error = nullptr;
            Finish(entry);
            return;
        }
        if (entry.stopped || entry.handle.done()) {
            Finish(entry);
            return;
        }
        entry.suspendedFrame = Time::FrameCount();
        if (promise.wait.kind != Routine::EWait::Child) {
            return;
        }
        // Emptying the promise's handle hands the child over; otherwise the parent's promise would
        // destroy it a second time.
        Routine::Handle childHandle = std::exchange(promise.wait.child, {});
        const std::uint64_t parentId = entry.id;
        auto childEntry = std::make_unique<Entry>();
        childEntry->id = ++m_LastId;
        childEntry->handle = childHandle;
        // The child shares its parent's owner, so StopAllOwnedBy and the owner's count include
        // both.
        childEntry->owner = entry.owner;
        childEntry->parent = parentId;
        Entry& c = *childEntry;
        promise.wait.childId = c.id;
        m_Entries.push_back(std::move(childEntry));
        const std::uint64_t childId = c.id;
        Run(c);
        // A child that ended at once lets the parent go on in the same step;
        // so does a parent stopped by its child.
        if (entry.stopped) {
            // The child may have finished the parent already. Its handle is then null, so this
            // second call destroys nothing.
            Finish(entry);
            return;
        }
        if (IsRunning(RoutineHandle{childId})) {
            return;
        }
    }
}

// Marks the entry stopped before destroying anything, so that a Stop coming from the destructors
// of the routine's locals finds it already ended. Its children are stopped in turn, and theirs
// through them.
void RoutineScheduler::Finish(Entry& entry)
{
    entry.stopped = true;
    if (entry.handle && !entry.running) {
        auto handle = std::exchange(entry.handle, {});
        handle.destroy();
    }
    // Children end with their parent.
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& other = *m_Entries[i];
        if (other.parent == entry.id && !other.stopped) {
            Stop(RoutineHandle{other.id});
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    Entry* entry = Find(handle.id);
    if (entry == nullptr || entry->stopped) {
        return;
    }
    // Only a suspended coroutine may be destroyed, so one that stops itself, directly or through a
    // call it makes, is just flagged here.
    if (entry->running) {
        // Destroyed when it next waits (Run sees the flag).
        entry->stopped = true;
        return;
    }
    Finish(*entry);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner)
{
    // A routine's locals may start or stop routines while it is destroyed;
    // nothing is erased under this loop.
    ++m_ResumeDepth;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        Entry& entry = *m_Entries[i];
        if (entry.owner == owner && !entry.stopped) {
            Stop(RoutineHandle{entry.id});
        }
    }
    --m_ResumeDepth;
}

void RoutineScheduler::StopAll()
{
    ++m_ResumeDepth;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (!m_Entries[i]->stopped) {
            Stop(RoutineHandle{m_Entries[i]->id});
        }
    }
    --m_ResumeDepth;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    const Entry* entry = Find(handle.id);
    return entry != nullptr && !entry->stopped;
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const auto& e) { return !e->stopped; }));
}

std::size_t RoutineScheduler::RunningCountOwnedBy(const Component* owner) const
{
    return static_cast<std::size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                  [owner](const auto& e) { return !e->stopped && e->owner == owner; }));
}

bool RoutineScheduler::WaitOver(const Entry& entry) const
{
    // A wait lasts at least until the next frame: a routine suspended in frame 10 is first tested
    // in frame 11, even if its condition already holds.
    if (entry.suspendedFrame >= Time::FrameCount()) {
        return false;
    }
    auto& wait = entry.handle.promise().wait;
    switch (wait.kind) {
    case Routine::EWait::None:
    case Routine::EWait::Frame:
        return true;
    case Routine::EWait::Seconds:
        return Time::TimeSinceStartAsDouble() + TIME_EPSILON >= wait.resumeAt;
    case Routine::EWait::Until:
        // An empty predicate counts as a wait that is over, since calling an empty std::function
        // would throw.
        return !wait.predicate || wait.predicate();
    case Routine::EWait::While:
        return !wait.predicate || !wait.predicate();
    case Routine::EWait::Object:
        return wait.object == nullptr || !wait.object->KeepWaiting();
    case Routine::EWait::Child:
        // A child that failed or was stopped releases its parent just as one that finished does.
        // The parent stands earlier in the list, so it goes on in the next ResumeAll after the
        // child's end.
        return !IsRunning(RoutineHandle{wait.childId});
    }
    return true;
}

void RoutineScheduler::ResumeAll()
{
    ++m_ResumeDepth;
    // Routines started during the step are appended and not resumed in it.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count && i < m_Entries.size(); ++i) {
        Entry* entry = m_Entries[i].get();
        // A routine resumed earlier in this same pass may have stopped this one.
        if (entry->stopped || !entry->handle) {
            continue;
        }
        bool over = false;
        try {
            over = WaitOver(*entry);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Routine wait failed: ") + e.what(), "");
            // A condition that throws a std::exception ends its own routine, and the pass goes on
            // with the others.
            Finish(*entry);
            continue;
        }
        if (over) {
            auto& wait = entry->handle.promise().wait;
            // The wait object and predicate are let go before the routine continues, so what they
            // hold does not outlive the wait.
            wait.ownedObject.reset();
            wait.predicate = nullptr;
            Run(*entry);
        }
    }
    --m_ResumeDepth;
    Compact();
}

void RoutineScheduler::Compact()
{
    if (m_ResumeDepth > 0) {
        return;
    }
    // A routine stopped while running still has its handle, so it is kept until Run has finished
    // it.
    std::erase_if(m_Entries, [](const auto& e) { return e->stopped && !e->handle && !e->running; });
}

} // namespace engine
