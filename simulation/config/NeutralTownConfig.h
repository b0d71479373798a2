#pragma once

#include "simulation/config/NeutralTownLevelConfig.h"

#include <cstdint>
#include <vector>

namespace sim {

// Neutral towns by size: records ascending by maxPop. Owned by the town
// configuration manager; never changed after loading.
struct NeutralTownConfig {
    std::vector<NeutralTownLevelConfig> townConfigs;

    // The first record whose maxPop is at least `population`, else the last one;
    // an empty list fails with engine::IndexOutOfRangeError.
    const NeutralTownLevelConfig& GetConfig(std::int32_t population) const;

    static NeutralTownConfig Read(const AssetField& object);
};

} // namespace sim
