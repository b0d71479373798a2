#include "simulation/Bridge.h"

#include "engine/core/ClassWide.h"

#include <string>

namespace sim {

namespace {

engine::Event<Bridge*>& BridgeBuildEvent()
{
    static engine::Event<Bridge*> event;
    return event;
}

const bool registered = engine::ClassWide::Register("Bridge", [] { BridgeBuildEvent().Clear(); });

} // namespace

engine::Event<Bridge*>& Bridge::OnBridgeBuild()
{
    return BridgeBuildEvent();
}

void Bridge::SetState(EBridgeState value)
{
    state = value;
    OnBridgeStateChange.Raise(value);
}

void Bridge::InitFromSave()
{
    BaseInit();
    townType = ETownType::Bridge;
    beingCapturedEventId = std::to_string(id) + "BeingCaptured";
    townState = ETownState::None;
    owner = ERace::Neutral;
}

} // namespace sim
