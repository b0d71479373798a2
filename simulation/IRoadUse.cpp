/*
 * Keeps the current road-use highlighter and falls back to a recorder that lists the highlights
 * now shown.
 */
#include "simulation/IRoadUse.h"

#include "engine/core/ClassWide.h"

#include <algorithm>
#include <memory>

namespace sim {

namespace {

struct RoadUseState {
    std::unique_ptr<RecordingRoadUse> fallback = std::make_unique<RecordingRoadUse>();
    IRoadUse* current = nullptr;
};

RoadUseState& State()
{
    // Built on first call, so it is ready even when used during static initialisation.
    static RoadUseState state;
    return state;
}

const bool registered = engine::ClassWide::Register("RoadUse", [] {
    State().current = nullptr;
    // A fresh recorder also restarts handle numbers; references obtained earlier from
    // DefaultRoadUse() end here.
    State().fallback = std::make_unique<RecordingRoadUse>();
});

} // namespace

RoadUseHandle RecordingRoadUse::SetRoadUse(engine::Vector2 centre, float rotation, engine::Vector2 size,
                                           engine::Color colour)
{
    // Incremented before use, so the first handle is 1 and 0 stays free.
    shown.push_back(Highlight{++lastHandle, centre, rotation, size, colour});
    return lastHandle;
}

void RecordingRoadUse::RemoveRoadUse(RoadUseHandle handle)
{
    std::erase_if(shown, [handle](const Highlight& h) { return h.handle == handle; });
}

IRoadUse& RoadUse()
{
    return State().current != nullptr ? *State().current : *State().fallback;
}

void SetRoadUse(IRoadUse* roadUse)
{
    State().current = roadUse;
}

RecordingRoadUse& DefaultRoadUse()
{
    return *State().fallback;
}

} // namespace sim
