/*
 * Loads the shared growth interval as stored, whereas the slider hook doubles its input: a slider
 * value of 3 gives 6.
 */
#include "simulation/config/TownConfigShared.h"

namespace sim {

std::unique_ptr<TownConfigShared> TownConfigShared::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<TownConfigShared>();
    config->popGrowTime = root.Float("popGrowTime");
    return config;
}

} // namespace sim
