/*
 * Loads the dungeon records from an asset and indexes them by type on demand.
 */
#include "simulation/config/DungeonConfigs.h"

namespace sim {

const std::map<EDungeonType, const DungeonConfig*>& DungeonConfigs::DungeonsByType() const
{
    return m_DungeonsByLevel.Get([this] {
        std::map<EDungeonType, const DungeonConfig*> byType;
        for (const auto& config : dungeonConfigs) {
            // The map keeps addresses of the vector's elements, so a later insertion or removal
            // there could leave them dangling.
            AddUnique(byType, config.type, &config, std::string("DungeonConfigs type ") + DungeonTypeName(config.type));
        }
        return byType;
    });
}

std::unique_ptr<DungeonConfigs> DungeonConfigs::FromJson(const nlohmann::json& data, const std::string& file)
{
    // Rejects an asset of another kind before any record is read.
    const AssetField root = AssetField::Root(data, file, KIND);
    auto configs = std::make_unique<DungeonConfigs>();
    configs->dungeonConfigs = root["dungeonConfigs"].Map<DungeonConfig>(&DungeonConfig::Read);
    return configs;
}

} // namespace sim
