#pragma once

#include "simulation/config/TownLevelConfig.h"

#include <cstdint>

namespace sim {

// The tuning of neutral towns up to a population: a town level record plus the
// largest population it covers. Held by value in NeutralTownConfig.
struct NeutralTownLevelConfig : TownLevelConfig {
    std::int32_t maxPop = 0;

    static NeutralTownLevelConfig Read(const AssetField& object);
};

} // namespace sim
