#pragma once

#include "presentation/town/TownObject.h"
#include "simulation/Enums.h"

namespace pres {

// The view of a bridge site: a town view whose picture is the destroyed or
// built bridge seen along the road it spans (eight directions), drawn below
// the other sprites of its layer. Made by the scene pool; it goes with its
// site's Removed state like every town view. Never changes the model.
class BridgeObject : public TownObject {
public:
    void Init(sim::Town& town) override;
    void OnSoldierCountChange(std::int32_t value) override;
    void BridgeStateUpdate(sim::EBridgeState state);

    // The road's direction: first linked town minus the second.
    static engine::Vector2 RoadDirection(const sim::Town& site);
};

} // namespace pres
