#pragma once

#include "simulation/config/ConfigAsset.h"
#include "simulation/config/MapSave.h"

#include <memory>
#include <vector>

namespace sim {

// The level list: the index in mapSaves is the level index used everywhere.
// Written as resource paths of MapSave assets, which are loaded with it (a path
// without such an asset fails with engine::DataError). Loaded and owned by
// Configs; it owns its levels.
struct LevelsConfig : ConfigAsset {
    static constexpr const char* KIND = "LevelsConfig";

    std::vector<std::unique_ptr<MapSave>> mapSaves;

    static std::unique_ptr<LevelsConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
