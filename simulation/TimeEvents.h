#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sim {

// Which pass of the late step is running.
enum class ETimeEventsState : std::int32_t { None = 0, EachFrame = 1, Continuous = 2, OneTime = 3 };

// The single clock of the battle. Everything that happens over time in the
// model (unit movement, growth, sieges, fights, AI retargeting, tornadoes) is
// registered here under a text id and called back from LateStep, which the
// engine calls once per frame after every other component (the headless
// simulator calls it directly).
//
// All state is class-wide: the tables, the clocks and the speed belong to the
// program, not to a scene, and every caller reaches them without a reference.
// Events come in three kinds: each-frame (called with the scaled frame time),
// continuous (called every `delay` units of game time) and one-time (called
// once, then dropped). While a pass walks a table, additions to that table and
// removals from it are held back and applied between passes, so actions may
// add and remove events freely, including their own.
//
// Tables iterate in engine::OrderedMap order, which decides the order in which
// due events are called. Nothing here may keep battle state of its own; it
// never copies a table on the per-frame path and, once warm, allocates nothing
// per frame, also when events are added and removed: dropped entries are kept
// for later additions and the tables reuse their slots and key strings (ids
// up to engine::OrderedMap::KEY_RESERVE characters; a callable the std::function cannot
// hold in place still allocates).
class TimeEvents {
public:
    // Called every frame with the scaled frame time.
    using EachFrameAction = std::function<void(float)>;
    // Told every frame how far an event has come towards its next call:
    // (normalizedTime, eventId). The value is not clamped.
    using ProgressAction = std::function<void(float, const std::string&)>;

    // A continuous or one-time event. Made with nextInvokeTime = game time +
    // delay at the moment of adding.
    struct TimeEvent {
        std::function<void()> action;
        float nextInvokeTime = 0.0f;
        float delay = 0.0f;
    };

    // A progress action with the game time from which its progress is measured.
    struct ProgressRecord {
        ProgressAction progressAction;
        float progressStart = 0.0f;
    };

    // The normal game speed.
    static constexpr float BASE_SPEED = 1.05f;

    // Multiplier of the engine's frame time: 0 freezes the battle (pause), a
    // larger value makes everything faster at once. Read and written directly.
    static inline float speed = 0.0f;

    // Scaled time since the last level load (RestartGameTime).
    static float GameTime();
    // Scaled time since the last ClearAllEvents (the level start), summed in
    // double: a float sum stops moving once the frame's time falls below half
    // its last bit (at 1e-6 s frames after 32 s) and drifts by whole frames
    // over an hour, so time limits and scripted orders would come late or
    // never.
    static double LevelTime();
    // How many late steps have run (with a speed above 0) since the program
    // started; never reset but by ResetClassWide.
    static std::uint64_t StepCount();
    // Which pass is running; None outside the late step (or OneTime after a
    // level was loaded from inside a one-time event, until the next step).
    static ETimeEventsState State();

    // True when the id is in the one-time, continuous or each-frame table.
    // Additions that are still pending do not count.
    static bool EventExists(const std::string& id);

    // The ids of every registered event (one-time, continuous, each-frame,
    // then the pending additions), in table order; for tests and tools.
    static std::vector<std::string> EventIds();

    // Registers an each-frame event. An id already registered as each-frame
    // fails with engine::DuplicateKeyError and nothing is added.
    static void AddUpdateEvent(const std::string& id, EachFrameAction action);

    // Registers a continuous (repeating) or one-time event, with an optional
    // progress action. An id already registered for that kind, or a second
    // progress record under one id, fails with engine::DuplicateKeyError and
    // nothing is added.
    static void AddEvent(const std::string& id, bool repeating, float delay, std::function<void()> action,
                         ProgressAction progressAction = {});

    // Unregisters an event of any kind, with its progress record. A missing id
    // is logged as an error when reportMissing is set and the level is not being
    // cleaned up.
    static void RemoveAction(const std::string& id, bool reportMissing);

    // Drops every active event and progress record and restarts the level
    // time. Pending additions and removals and the game time are kept.
    static void ClearAllEvents();

    // Moves the game time back to 0 (events keep their distance from it). A
    // level load calls it after ClearAllEvents: due times are compared in
    // float game time, so a battle would otherwise round differently
    // depending on how long the program had played before it.
    static void RestartGameTime();

    // Writes the id of every continuous event to the engine log.
    static void DebugAllContinuousEvents();

    // The late per-frame step: runs the each-frame, continuous and one-time
    // passes and the progress actions. dt is the engine's frame time in
    // seconds. An exception thrown by an action leaves the step at that point
    // and propagates to the caller.
    static void LateStep(float dt);

    // Back to the program's start state: no events, clocks at 0, speed 0.
    static void ResetClassWide();
};

} // namespace sim
