#pragma once

#include "simulation/config/ConfigAsset.h"
#include "simulation/config/LazyMap.h"
#include "simulation/config/NeutralTownConfig.h"
#include "simulation/config/SiteTownConfigs.h"
#include "simulation/config/TownConfig.h"

#include <map>
#include <memory>
#include <vector>

namespace sim {

// All town tuning: one TownConfig per faction, the neutral towns by size and
// the special sites. Loaded and owned by Configs. Entries of "townConfigs" are
// inline objects or resource paths of TownConfig assets.
struct TownConfigManager : ConfigAsset {
    static constexpr const char* KIND = "TownConfigManager";

    std::vector<TownConfig> townConfigs;
    NeutralTownConfig neutralTownConfig;
    SpecialTownConfig specialTownConfigs;

    // Race → config, built once. When townConfigs is empty it first logs
    // "TownConfigs not set up - loading at runtime" and takes every TownConfig
    // asset of "/Configs/Town" instead. Two configs of one race fail with
    // engine::DuplicateKeyError.
    const std::map<ERace, const TownConfig*>& ConfigByRace();

    static std::unique_ptr<TownConfigManager> FromJson(const nlohmann::json& data, const std::string& file);

private:
    LazyMap<ERace, const TownConfig> m_ConfigByRace;
};

} // namespace sim
