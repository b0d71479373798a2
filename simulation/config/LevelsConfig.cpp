/*
 * Builds the level list by loading the asset behind each mapSaves entry.
 */
#include "simulation/config/LevelsConfig.h"

namespace sim {

std::unique_ptr<LevelsConfig> LevelsConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<LevelsConfig>();
    if (auto saves = root.Find("mapSaves")) {
        for (const auto& element : saves->Elements()) {
            // Appending keeps the array order, which sets the level index: the third entry becomes
            // level 2.
            config->mapSaves.push_back(LoadReferencedAsset<MapSave>(element));
        }
    }
    return config;
}

} // namespace sim
