/*
 * Loads one faction's town levels and indexes them by level on first request.
 */
#include "simulation/config/TownConfig.h"

namespace sim {

const std::map<std::int32_t, const TownLevelConfig*>& TownConfig::TownsByLevel() const
{
    // The cached map is mutable, so this const method can fill it; its entries point into
    // townLevelsConfig.
    return m_TownsByLevel.Get([this] {
        std::map<std::int32_t, const TownLevelConfig*> byLevel;
        for (const auto& config : townLevelsConfig) {
            AddUnique(byLevel, config.level, &config,
                      std::string("TownConfig ") + RaceName(race) + " level " + std::to_string(config.level));
        }
        return byLevel;
    });
}

TownConfig TownConfig::Read(const AssetField& object)
{
    TownConfig config;
    config.race = object["race"].AsRace();
    config.townLevelsConfig = object["townLevelsConfig"].Map<TownLevelConfig>(&TownLevelConfig::Read);
    return config;
}

std::unique_ptr<TownConfig> TownConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    // Shares Read with inline entries; the move into the heap object leaves the level map unbuilt,
    // to be filled there.
    return std::make_unique<TownConfig>(Read(AssetField::Root(data, file, KIND)));
}

} // namespace sim
