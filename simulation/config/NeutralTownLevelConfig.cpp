/*
 * Reads the common town level fields through ReadInto, then adds the population limit.
 */
#include "simulation/config/NeutralTownLevelConfig.h"

namespace sim {

NeutralTownLevelConfig NeutralTownLevelConfig::Read(const AssetField& object)
{
    NeutralTownLevelConfig config;
    config.ReadInto(object);
    config.maxPop = object.Int("maxPop");
    return config;
}

} // namespace sim
