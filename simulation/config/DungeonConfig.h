#pragma once

#include "simulation/config/ConfigEnums.h"
#include "simulation/config/TownLevelConfig.h"

namespace sim {

// The tuning of one kind of dungeon: a town level record plus its kind. Held by
// value in DungeonConfigs.
struct DungeonConfig : TownLevelConfig {
    EDungeonType type = EDungeonType::Tornado;

    static DungeonConfig Read(const AssetField& object);
};

} // namespace sim
