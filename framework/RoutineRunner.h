#pragma once

#include "engine/scene/Routine.h"
#include "framework/BehaviourSingleton.h"

namespace fw {

// A scene object on which any code can run routines, optionally after a delay
// of engine time; reached through RoutineRunner::Instance(), which makes the
// object "RoutineRunner" on first use. Its routines stop with it. It never
// runs a routine that was not handed to it. Used by tests until code outside
// a component needs to run a routine.
class RoutineRunner : public BehaviourSingleton<RoutineRunner> {
public:
    // Starts a routine on the runner that waits `delay` seconds of engine time
    // when delay > 0 and then runs `routine` (as its child, so stopping the
    // answered handle also stops `routine`). With no delay `routine` runs at
    // once, up to its first wait.
    engine::RoutineHandle RunRoutine(engine::Routine routine, float delay = 0.0f);
    // Stops a routine started on the runner; an invalid handle is ignored.
    void StopRoutine(engine::RoutineHandle routine);
};

} // namespace fw
