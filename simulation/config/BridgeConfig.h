#pragma once

#include "simulation/config/OrientationSprites.h"
#include "simulation/config/SiteLevelConfig.h"

namespace sim {

// The bridge site: its special-site record and its built and destroyed
// pictures by road direction. Held by value in SpecialTownConfig.
struct BridgeConfig : SpecialLevelConfig {
    OrientationSpritesSingle builtOrientationSprites;
    OrientationSpritesSingle destroyedOrientationSprites;

    static BridgeConfig Read(const AssetField& object);
};

} // namespace sim
