#pragma once

#include "simulation/config/BridgeConfig.h"
#include "simulation/config/NarrowPassageConfig.h"

namespace sim {

// The special sites' tuning: one bridge and one narrow-passage configuration.
// Owned by the town configuration manager.
struct SpecialTownConfig {
    BridgeConfig bridgeConfig;
    NarrowPassageConfig narrowPassageConfig;

    static SpecialTownConfig Read(const AssetField& object);
};

} // namespace sim
