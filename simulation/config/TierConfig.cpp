/*
 * Loads the tier starts; without the key the initial list {0} stays, meaning one tier that starts
 * at level 0.
 */
#include "simulation/config/TierConfig.h"

namespace sim {

std::unique_ptr<TierConfig> TierConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<TierConfig>();
    if (auto starts = root.Find("tierLevelsStart")) {
        config->tierLevelsStart = starts->AsIntArray();
    }
    return config;
}

} // namespace sim
