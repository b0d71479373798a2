#pragma once

#include "engine/core/Event.h"
#include "simulation/Enums.h"
#include "simulation/Town.h"

namespace sim {

// A neutral site between two towns that are not yet joined; its first two
// attached towns are those two. Saved with the town fields only; loading forces
// the owner to Neutral. Owned by the map's bridge list.
class Bridge : public Town {
public:
    Bridge() = default;
    // The editor's new bridge: a town of `config` with the bridge's kind.
    Bridge(const TownLevelConfig& config, ERace newOwner);

    // Raised by every write of State.
    engine::Event<EBridgeState> OnBridgeStateChange;
    // Class-wide: a bridge was built.
    static engine::Event<Bridge*>& OnBridgeBuild();

    EBridgeState State() const { return state; }
    void SetState(EBridgeState value);

    void InitFromSave() override;
    void InitFromSaveInEditor() override;
    // Built instead of handed over: the two towns become joined, the units on
    // its roads walk on, and the bridge leaves the road network.
    void GetCaptured() override;

private:
    EBridgeState state = EBridgeState::None;
};

} // namespace sim
