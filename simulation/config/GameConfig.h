#pragma once

#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// Game-wide settings of the flow. Loaded and owned by Configs.
struct GameConfig : ConfigAsset {
    static constexpr const char* KIND = "GameConfig";

    // Seconds the start splash screen stays up.
    float StartSplashScreenTimeout = 5.0f;

    static std::unique_ptr<GameConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
