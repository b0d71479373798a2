/*
 * Fills the game-wide settings from JSON; the 5.0f fallback repeats the member's initialiser, so
 * change both together.
 */
#include "simulation/config/GameConfig.h"

namespace sim {

std::unique_ptr<GameConfig> GameConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<GameConfig>();
    config->StartSplashScreenTimeout = root.Float("StartSplashScreenTimeout", 5.0f);
    return config;
}

} // namespace sim
