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

    // Raised by every write of State.
    engine::Event<EBridgeState> OnBridgeStateChange;
    // Class-wide: a bridge was built.
    static engine::Event<Bridge*>& OnBridgeBuild();

    EBridgeState State() const { return state; }
    void SetState(EBridgeState value);

    void InitFromSave() override;

private:
    EBridgeState state = EBridgeState::None;
};

} // namespace sim
