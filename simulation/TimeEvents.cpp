#include "simulation/TimeEvents.h"

#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "simulation/GameState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

namespace {

using TimeEvent = TimeEvents::TimeEvent;

struct EachFrameEntry {
    TimeEvents::EachFrameAction action;
};

// The record keeps its own copy of the id: the progress action is given a
// reference to it, and the action may remove its own record while it runs.
struct ProgressEntry {
    TimeEvents::ProgressRecord record;
    std::string id;
};

// Entries live behind pointers so that a table growing or dropping an entry
// never moves or destroys the callable that is running. The map keeps its
// slots and key strings, so the tables allocate nothing once warm.
template <class T> using Table = engine::OrderedMap<std::string, std::unique_ptr<T>>;

// Entries that were dropped, kept for the next addition of their kind so that
// adding an event allocates nothing once warm. An entry comes back with its
// callables emptied (what they held is released at once, as when an entry is
// destroyed) and its strings keeping their room.
template <class T> class EntryPool {
public:
    std::unique_ptr<T> Take()
    {
        if (m_Free.empty()) {
            return std::make_unique<T>();
        }
        std::unique_ptr<T> entry = std::move(m_Free.back());
        m_Free.pop_back();
        return entry;
    }
    void Give(std::unique_ptr<T> entry)
    {
        if (entry) {
            Empty(*entry);
            m_Free.push_back(std::move(entry));
        }
    }

private:
    static void Empty(TimeEvent& e) { e.action = nullptr; }
    static void Empty(EachFrameEntry& e) { e.action = nullptr; }
    static void Empty(ProgressEntry& e) { e.record.progressAction = nullptr; }

    std::vector<std::unique_ptr<T>> m_Free;
};

// The ids whose removal waits for the end of the current pass: a set that
// remembers insertion order (removals are applied in that order, which decides
// the freed places that later additions take) and, once warm, allocates
// nothing: the id strings keep their capacity between frames.
class PendingRemovals {
public:
    PendingRemovals()
    {
        m_Ids.reserve(32);
        m_Index.assign(64, -1);
    }

    bool Empty() const { return m_Count == 0; }
    std::size_t Count() const { return m_Count; }
    const std::string& operator[](std::size_t i) const { return m_Ids[i]; }

    bool Contains(const std::string& id) const
    {
        if (m_Count == 0) {
            return false;
        }
        const std::size_t mask = m_Index.size() - 1;
        for (std::size_t h = Hash(id) & mask; m_Index[h] >= 0; h = (h + 1) & mask) {
            if (m_Ids[static_cast<std::size_t>(m_Index[h])] == id) {
                return true;
            }
        }
        return false;
    }

    void Insert(const std::string& id)
    {
        if (Contains(id)) {
            return;
        }
        if ((m_Count + 1) * 2 > m_Index.size()) {
            m_Index.assign(m_Index.size() * 2, -1);
            for (std::size_t i = 0; i < m_Count; ++i) {
                Place(i);
            }
        }
        if (m_Count == m_Ids.size()) {
            m_Ids.emplace_back();
            m_Ids.back().reserve(Table<TimeEvent>::KEY_RESERVE);
        }
        m_Ids[m_Count].assign(id);
        Place(m_Count);
        ++m_Count;
    }

    void Clear()
    {
        if (m_Count == 0) {
            return;
        }
        std::fill(m_Index.begin(), m_Index.end(), -1);
        m_Count = 0;
    }

private:
    static std::size_t Hash(const std::string& id) { return std::hash<std::string>{}(id); }

    void Place(std::size_t item)
    {
        const std::size_t mask = m_Index.size() - 1;
        std::size_t h = Hash(m_Ids[item]) & mask;
        while (m_Index[h] >= 0) {
            h = (h + 1) & mask;
        }
        m_Index[h] = static_cast<std::int32_t>(item);
    }

    std::vector<std::string> m_Ids; // the first m_Count are in use, in insertion order
    std::size_t m_Count = 0;
    std::vector<std::int32_t> m_Index; // open addressing into m_Ids; size is a power of two
};

struct Pools {
    EntryPool<TimeEvent> events;
    EntryPool<EachFrameEntry> eachFrame;
    EntryPool<ProgressEntry> progress;
    void Give(std::unique_ptr<TimeEvent> p) { events.Give(std::move(p)); }
    void Give(std::unique_ptr<EachFrameEntry> p) { eachFrame.Give(std::move(p)); }
    void Give(std::unique_ptr<ProgressEntry> p) { progress.Give(std::move(p)); }
};

// Dropped entries, emptied and pooled once they are out of their table. While
// the late step runs that waits for the step's end: the action that dropped
// them may be one of them (an action that clears all events, a progress action
// removing its own event).
struct Graveyard {
    Graveyard()
    {
        events.reserve(64);
        eachFrame.reserve(64);
        progress.reserve(64);
    }
    void Bury(std::unique_ptr<TimeEvent> p) { events.push_back(std::move(p)); }
    void Bury(std::unique_ptr<EachFrameEntry> p) { eachFrame.push_back(std::move(p)); }
    void Bury(std::unique_ptr<ProgressEntry> p) { progress.push_back(std::move(p)); }
    // Emptying a callable may drop further entries (a destructor that removes
    // an event), so this pops until nothing is left.
    void Clear(Pools& pools)
    {
        while (!events.empty() || !eachFrame.empty() || !progress.empty()) {
            GiveLast(events, pools);
            GiveLast(eachFrame, pools);
            GiveLast(progress, pools);
        }
    }
    template <class T> static void GiveLast(std::vector<std::unique_ptr<T>>& list, Pools& pools)
    {
        if (!list.empty()) {
            std::unique_ptr<T> p = std::move(list.back());
            list.pop_back();
            pools.Give(std::move(p));
        }
    }

    std::vector<std::unique_ptr<TimeEvent>> events;
    std::vector<std::unique_ptr<EachFrameEntry>> eachFrame;
    std::vector<std::unique_ptr<ProgressEntry>> progress;
};

struct Scheduler {
    Table<TimeEvent> activeOneTimeEvents;
    Table<TimeEvent> activeContinuousEvents;
    Table<EachFrameEntry> eachFrameEvents;
    Table<TimeEvent> activeOneTimeToAdd;
    Table<TimeEvent> activeContinuousToAdd;
    Table<EachFrameEntry> eachFrameToAdd;
    Table<ProgressEntry> eventProgressRecords;
    PendingRemovals removeActions;

    float gameTime = 0.0f;
    double levelTime = 0.0;
    std::uint64_t steps = 0;
    ETimeEventsState state = ETimeEventsState::None;

    bool stepping = false;                      // inside LateStep: dropped entries go to the graveyard
    const std::string* firingOneTime = nullptr; // the one-time event whose action is running
    std::uint64_t clears = 0;                   // counts ClearAllEvents, to notice one made by an action
    Graveyard graveyard;
    Pools pools;
};

Scheduler s;

const bool registered = engine::ClassWide::Register("TimeEvents", &TimeEvents::ResetClassWide);

[[noreturn]] void FailDuplicate(const std::string& id)
{
    throw engine::DuplicateKeyError("An item with the same key has already been added. Key: " + id);
}

template <class T> bool Drop(Table<T>& table, const std::string& id)
{
    std::unique_ptr<T>* entry = table.Find(id);
    if (entry == nullptr) {
        return false;
    }
    s.graveyard.Bury(std::move(*entry));
    table.Remove(id);
    if (!s.stepping) {
        s.graveyard.Clear(s.pools);
    }
    return true;
}

template <class T> void DropAll(Table<T>& table)
{
    for (auto& [id, entry] : table) {
        s.graveyard.Bury(std::move(entry));
    }
    table.Clear();
    if (!s.stepping) {
        s.graveyard.Clear(s.pools);
    }
}

// Adds to the active table, or to the pending one while the active table is
// being walked. A pending addition that would collide with an active entry
// when merged (one not waiting for removal) fails here, at the caller, rather
// than in the middle of a later merge; likewise a direct addition that a
// pending one of the same id would collide with. A one-time event that is
// firing may re-add its own id: it is dropped right after its action.
template <class T>
void Insert(Table<T>& active, Table<T>& pending, bool held, const std::string& id, std::unique_ptr<T> entry,
            const std::string* firingId = nullptr)
{
    if (held) {
        if (active.Contains(id) && !s.removeActions.Contains(id) && !(firingId != nullptr && *firingId == id)) {
            FailDuplicate(id);
        }
        pending.Add(id, std::move(entry));
    } else {
        if (pending.Contains(id)) {
            FailDuplicate(id);
        }
        active.Add(id, std::move(entry));
    }
}

template <class T> void Merge(Table<T>& pending, Table<T>& active)
{
    if (pending.Empty()) {
        return;
    }
    for (auto& [id, entry] : pending) {
        active.Add(id, std::move(entry));
    }
    pending.Clear();
}

void ApplyPendingChanges()
{
    for (std::size_t i = 0; i < s.removeActions.Count(); ++i) {
        const std::string& id = s.removeActions[i];
        Drop(s.activeOneTimeEvents, id);
        Drop(s.activeContinuousEvents, id);
        Drop(s.eachFrameEvents, id);
    }
    s.removeActions.Clear();
    Merge(s.activeContinuousToAdd, s.activeContinuousEvents);
    Merge(s.eachFrameToAdd, s.eachFrameEvents);
    Merge(s.activeOneTimeToAdd, s.activeOneTimeEvents);
}

// Marks the late step as running; on the way out (also when an action throws)
// destroys what was dropped meanwhile. It does not touch `state`.
class SteppingScope {
public:
    SteppingScope() { s.stepping = true; }
    ~SteppingScope()
    {
        s.stepping = false;
        s.firingOneTime = nullptr;
        s.graveyard.Clear(s.pools);
    }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;
};

const TimeEvent* FindTimedEvent(const std::string& id)
{
    if (const auto* e = s.activeContinuousEvents.Find(id)) {
        return e->get();
    }
    if (const auto* e = s.activeOneTimeEvents.Find(id)) {
        return e->get();
    }
    return nullptr;
}

} // namespace

float TimeEvents::GameTime()
{
    return s.gameTime;
}
double TimeEvents::LevelTime()
{
    return s.levelTime;
}
std::uint64_t TimeEvents::StepCount()
{
    return s.steps;
}
ETimeEventsState TimeEvents::State()
{
    return s.state;
}

bool TimeEvents::EventExists(const std::string& id)
{
    return s.activeOneTimeEvents.Contains(id) || s.activeContinuousEvents.Contains(id) ||
           s.eachFrameEvents.Contains(id);
}

std::vector<std::string> TimeEvents::EventIds()
{
    std::vector<std::string> ids;
    auto collect = [&ids](const auto& table) {
        for (const auto& [id, entry] : table) {
            ids.push_back(id);
        }
    };
    collect(s.activeOneTimeEvents);
    collect(s.activeContinuousEvents);
    collect(s.eachFrameEvents);
    collect(s.activeOneTimeToAdd);
    collect(s.activeContinuousToAdd);
    collect(s.eachFrameToAdd);
    return ids;
}

void TimeEvents::AddUpdateEvent(const std::string& id, EachFrameAction action)
{
    std::unique_ptr<EachFrameEntry> entry = s.pools.eachFrame.Take();
    entry->action = std::move(action);
    Insert(s.eachFrameEvents, s.eachFrameToAdd, s.state == ETimeEventsState::EachFrame, id, std::move(entry));
}

void TimeEvents::AddEvent(const std::string& id, bool repeating, float delay, std::function<void()> action,
                          ProgressAction progressAction)
{
    // Checked first so that a failing addition adds nothing at all.
    if (progressAction && s.eventProgressRecords.Contains(id)) {
        FailDuplicate(id);
    }
    std::unique_ptr<TimeEvent> event = s.pools.events.Take();
    event->action = std::move(action);
    event->nextInvokeTime = s.gameTime + delay;
    event->delay = delay;
    if (repeating) {
        Insert(s.activeContinuousEvents, s.activeContinuousToAdd, s.state == ETimeEventsState::Continuous, id,
               std::move(event));
    } else {
        Insert(s.activeOneTimeEvents, s.activeOneTimeToAdd, s.state == ETimeEventsState::OneTime, id, std::move(event),
               s.firingOneTime);
    }
    if (progressAction) {
        std::unique_ptr<ProgressEntry> record = s.pools.progress.Take();
        record->record.progressAction = std::move(progressAction);
        record->record.progressStart = s.gameTime;
        record->id.assign(id);
        s.eventProgressRecords.Add(id, std::move(record));
    }
}

void TimeEvents::RemoveAction(const std::string& id, bool reportMissing)
{
    // Only the first table that holds the id is handled.
    if (s.activeOneTimeEvents.Contains(id)) {
        if (s.state == ETimeEventsState::OneTime) {
            s.removeActions.Insert(id);
        } else {
            Drop(s.activeOneTimeEvents, id);
        }
    } else if (s.activeContinuousEvents.Contains(id)) {
        if (s.state == ETimeEventsState::Continuous) {
            s.removeActions.Insert(id);
        } else {
            Drop(s.activeContinuousEvents, id);
        }
    } else if (s.eachFrameEvents.Contains(id)) {
        if (s.state == ETimeEventsState::EachFrame) {
            s.removeActions.Insert(id);
        } else {
            Drop(s.eachFrameEvents, id);
        }
    } else if (!Drop(s.activeContinuousToAdd, id) && !Drop(s.activeOneTimeToAdd, id) && !Drop(s.eachFrameToAdd, id)) {
        if (reportMissing && GameState::Current() != EGameState::GameCleanup) {
            engine::Log::Error("Trying to remove action that doesnt exist " + id);
        }
    }
    Drop(s.eventProgressRecords, id);
}

void TimeEvents::ClearAllEvents()
{
    DropAll(s.activeOneTimeEvents);
    DropAll(s.activeContinuousEvents);
    DropAll(s.eachFrameEvents);
    DropAll(s.eventProgressRecords);
    s.levelTime = 0.0;
    ++s.clears;
}

void TimeEvents::RestartGameTime()
{
    // Events still waiting to be added keep their distance from the clock.
    const float shift = s.gameTime;
    for (Table<TimeEvent>* table :
         {&s.activeOneTimeToAdd, &s.activeContinuousToAdd, &s.activeOneTimeEvents, &s.activeContinuousEvents}) {
        for (auto& [id, event] : *table) {
            event->nextInvokeTime -= shift;
        }
    }
    for (auto& [id, entry] : s.eventProgressRecords) {
        entry->record.progressStart -= shift;
    }
    s.gameTime = 0.0f;
}

void TimeEvents::DebugAllContinuousEvents()
{
    for (const auto& [id, event] : s.activeContinuousEvents) {
        engine::Log::Info(id);
    }
}

void TimeEvents::LateStep(float dt)
{
    if (speed < 0.0000001f) {
        return;
    }
    SteppingScope scope;
    ++s.steps;
    const float scaledDt = dt * speed;

    // Slots are walked by index and re-read after every call: an action that
    // clears all events empties the table under the walk, which then ends.
    s.state = ETimeEventsState::EachFrame;
    for (std::size_t i = 0; i < s.eachFrameEvents.SlotCount(); ++i) {
        auto* slot = s.eachFrameEvents.SlotEntry(i);
        if (slot == nullptr || s.removeActions.Contains(slot->first)) {
            continue;
        }
        slot->second->action(scaledDt);
    }
    ApplyPendingChanges();

    // The clock moves before the timed passes, so an event added with delay 0
    // before this point fires in this frame.
    s.gameTime += scaledDt;
    s.levelTime += scaledDt;

    s.state = ETimeEventsState::Continuous;
    for (std::size_t i = 0; i < s.activeContinuousEvents.SlotCount(); ++i) {
        auto* slot = s.activeContinuousEvents.SlotEntry(i);
        if (slot == nullptr || s.removeActions.Contains(slot->first) || !(s.gameTime > slot->second->nextInvokeTime)) {
            continue;
        }
        TimeEvent* event = slot->second.get();
        const std::uint64_t clears = s.clears;
        event->action();
        if (s.clears != clears) {
            continue; // the event went with the rest; the walk ends
        }
        // One delay per call: an event that fell behind catches up one call per frame.
        event->nextInvokeTime += event->delay;
        if (auto* progress = s.eventProgressRecords.Find(slot->first)) {
            (*progress)->record.progressStart = s.gameTime;
        }
    }
    ApplyPendingChanges();

    s.state = ETimeEventsState::OneTime;
    for (std::size_t i = 0; i < s.activeOneTimeEvents.SlotCount(); ++i) {
        auto* slot = s.activeOneTimeEvents.SlotEntry(i);
        if (slot == nullptr || s.removeActions.Contains(slot->first) || !(s.gameTime > slot->second->nextInvokeTime)) {
            continue;
        }
        s.firingOneTime = &slot->first;
        slot->second->action();
        s.firingOneTime = nullptr;
        if (s.activeOneTimeEvents.Empty()) {
            // The action loaded a level, which cleared all events. The fired
            // event went with them, so its id is not queued for removal: that
            // would remove an event the new level registered under the same
            // id. What is pending stays pending, and the state stays OneTime,
            // until the next step's each-frame pass.
            engine::Log::Info("Game ended by time event");
            return;
        }
        s.removeActions.Insert(slot->first);
    }

    // Progress is measured from the last call (or the addition); a zero delay
    // has nothing to measure and reports 0.
    for (std::size_t i = 0; i < s.eventProgressRecords.SlotCount(); ++i) {
        auto* slot = s.eventProgressRecords.SlotEntry(i);
        if (slot == nullptr) {
            continue;
        }
        const TimeEvent* event = FindTimedEvent(slot->first);
        if (event == nullptr) {
            continue;
        }
        ProgressEntry* entry = slot->second.get();
        const float elapsed = s.gameTime - entry->record.progressStart;
        const float normalized = event->delay == 0.0f ? 0.0f : elapsed / event->delay;
        entry->record.progressAction(normalized, entry->id);
    }

    ApplyPendingChanges();
    s.state = ETimeEventsState::None;
}

void TimeEvents::ResetClassWide()
{
    s = Scheduler{};
    speed = 0.0f;
}

} // namespace sim
