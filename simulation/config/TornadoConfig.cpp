/*
 * Loads the tornado speed; the 5.0f fallback repeats the member's initialiser, so change both
 * together.
 */
#include "simulation/config/TornadoConfig.h"

namespace sim {

std::unique_ptr<TornadoConfig> TornadoConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<TornadoConfig>();
    config->speed = root.Float("speed", 5.0f);
    return config;
}

} // namespace sim
