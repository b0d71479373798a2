/*
 * Loads all town tuning and finds a faction's configuration by race. FromJson gathers the records;
 * the race index is built on the first ConfigByRace call, which may also load the town assets.
 */
#include "simulation/config/TownConfigManager.h"

#include "engine/core/Log.h"

namespace sim {

const std::map<ERace, const TownConfig*>& TownConfigManager::ConfigByRace()
{
    return m_ConfigByRace.Get([this] {
        if (townConfigs.empty()) {
            engine::Log::Warning("TownConfigs not set up - loading at runtime");
            // Collected locally, so a load that throws leaves townConfigs empty and the next call
            // tries again.
            std::vector<TownConfig> loaded;
            for (auto& config : LoadAllAssets<TownConfig>("/Configs/Town")) {
                loaded.push_back(std::move(*config));
            }
            // Must come before the index is built, because its entries point at the elements of
            // townConfigs.
            townConfigs = std::move(loaded);
        }
        std::map<ERace, const TownConfig*> byRace;
        for (const auto& config : townConfigs) {
            AddUnique(byRace, config.race, &config, std::string("TownConfigManager race ") + RaceName(config.race));
        }
        return byRace;
    });
}

std::unique_ptr<TownConfigManager> TownConfigManager::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto manager = std::make_unique<TownConfigManager>();
    if (auto configs = root.Find("townConfigs")) {
        manager->townConfigs = configs->Map<TownConfig>([](const AssetField& element) {
            // A text entry is a resource path; anything else is read as an inline object.
            if (element.Json().is_string()) {
                auto config = LoadReferencedAsset<TownConfig>(element);
                // The loaded asset is destroyed when the lambda returns, so its contents are moved
                // out.
                return std::move(*config);
            }
            return TownConfig::Read(element);
        });
    }
    manager->neutralTownConfig = NeutralTownConfig::Read(root["neutralTownConfig"]);
    manager->specialTownConfigs = SpecialTownConfig::Read(root["specialTownConfigs"]);
    return manager;
}

} // namespace sim
