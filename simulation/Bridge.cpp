/*
 * Handles a town that is built instead of changing hands. InitFromSave makes it a neutral bridge
 * with the special town config, and GetCaptured turns it to Built and unlinks it from its two
 * towns. A state write reaches the bridge's own listeners, and a build also raises the class-wide
 * event.
 */
#include "simulation/Bridge.h"

#include "engine/core/ClassWideEvent.h"
#include "engine/core/Errors.h"
#include "simulation/Configs.h"

#include <string>

namespace sim {

namespace {

engine::Event<Bridge*>& BridgeBuildEvent()
{
    static engine::ClassWideEvent<Bridge*> event("Bridge.OnBridgeBuild");
    return event.Get();
}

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
    townConfig = &Configs::GetSpecialTownConfig(ETownType::Bridge);
    beingCapturedEventId = std::to_string(id) + "BeingCaptured";
    townState = ETownState::None;
    owner = ERace::Neutral;
}

Bridge::Bridge(const TownLevelConfig& config, ERace newOwner) : Town(config, newOwner)
{
    townType = ETownType::Bridge;
}

void Bridge::InitFromSaveInEditor()
{
    InitFromSave();
}

void Bridge::GetCaptured()
{
    // Checked before anything changes, so a failed call leaves the fights, targets and state as
    // they were.
    if (attachedTowns.size() < 2) {
        throw engine::IndexOutOfRangeError("bridge " + std::to_string(id) + " has " +
                                           std::to_string(attachedTowns.size()) +
                                           " attached towns; it needs the two towns it joins");
    }
    Town* t0 = attachedTowns[0];
    Town* t1 = attachedTowns[1];
    EndAllEngagements();
    // Listeners run while the bridge is still linked to both towns and before SetState writes
    // Built.
    OnBridgeBuild().Raise(this);
    // The loop walks a copy, so a change to attachedTowns during WriteTarget cannot break it.
    for (Town* t : std::vector<Town*>(attachedTowns)) {
        if (t->Target() == this) {
            t->WriteTarget(nullptr);
        }
    }
    SetState(EBridgeState::Built);
    // The towns' id lists keep the bridge's id; only the links go.
    std::erase(t0->attachedTowns, static_cast<Town*>(this));
    std::erase(t1->attachedTowns, static_cast<Town*>(this));
}

} // namespace sim
