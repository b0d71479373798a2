/*
 * Wraps a routine in a delaying one and runs that on the runner.
 */
#include "framework/RoutineRunner.h"

#include <utility>

namespace fw {

namespace {

engine::Routine Delayed(engine::Routine routine, float delay)
{
    if (delay > 0.0f) {
        co_await engine::WaitSeconds{delay};
    }
    co_await std::move(routine);
}

} // namespace

engine::RoutineHandle RoutineRunner::RunRoutine(engine::Routine routine, float delay)
{
    return StartRoutine(Delayed(std::move(routine), delay));
}

void RoutineRunner::StopRoutine(engine::RoutineHandle routine)
{
    if (routine.Valid()) {
        // The qualified name is needed: a plain call would find this method again and recurse
        // without end.
        engine::Component::StopRoutine(routine);
    }
}

} // namespace fw
