#pragma once

#include "simulation/config/OrientationSprites.h"
#include "simulation/config/SiteLevelConfig.h"

namespace sim {

// The narrow-passage site: its special-site record and its pictures by road
// direction. Held by value in SpecialTownConfig.
struct NarrowPassageConfig : SpecialLevelConfig {
    OrientationSpritesSingle builtOrientationSprites;

    static NarrowPassageConfig Read(const AssetField& object);
};

} // namespace sim
