/*
 * Reads the two special sites, each from its own nested object and through its own Read.
 */
#include "simulation/config/SiteTownConfigs.h"

namespace sim {

SpecialTownConfig SpecialTownConfig::Read(const AssetField& object)
{
    SpecialTownConfig config;
    config.bridgeConfig = BridgeConfig::Read(object["bridgeConfig"]);
    config.narrowPassageConfig = NarrowPassageConfig::Read(object["narrowPassageConfig"]);
    return config;
}

} // namespace sim
