/*
 * Reads the neutral town records and picks one by population.
 */
#include "simulation/config/NeutralTownConfig.h"

#include "engine/core/Errors.h"

namespace sim {

const NeutralTownLevelConfig& NeutralTownConfig::GetConfig(std::int32_t population) const
{
    if (townConfigs.empty()) {
        throw engine::IndexOutOfRangeError("NeutralTownConfig: no neutral town records");
    }
    // The first match wins, so the ascending order matters: with limits 10, 20 and 50, populations
    // 15 and 20 both get the 20 record.
    for (const auto& config : townConfigs) {
        if (config.maxPop >= population) {
            return config;
        }
    }
    return townConfigs.back();
}

NeutralTownConfig NeutralTownConfig::Read(const AssetField& object)
{
    NeutralTownConfig config;
    config.townConfigs = object["townConfigs"].Map<NeutralTownLevelConfig>(&NeutralTownLevelConfig::Read);
    return config;
}

} // namespace sim
