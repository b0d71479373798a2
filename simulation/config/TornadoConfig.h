#pragma once

#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// The tornado tuning, held by the tornado view and handed to each tornado it
// shows. Not loaded by Configs: the view's template and battle-sim's headless
// spawner read it from ASSET_PATH.
struct TornadoConfig : ConfigAsset {
    static constexpr const char* KIND = "TornadoConfig";
    static constexpr const char* ASSET_PATH = "Configs/Tornado/TornadoConfig";

    // Map units per second of game time.
    float speed = 5.0f;

    static std::unique_ptr<TornadoConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
