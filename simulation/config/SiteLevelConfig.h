#pragma once

#include "simulation/config/ConfigEnums.h"
#include "simulation/config/TownLevelConfig.h"

namespace sim {

// The tuning of a special site (bridge or narrow passage): a town level record
// plus the kind of site. Held by value in SpecialTownConfig.
struct SpecialLevelConfig : TownLevelConfig {
    ETownType type = ETownType::Town;

    void ReadSpecialInto(const AssetField& object);
};

} // namespace sim
