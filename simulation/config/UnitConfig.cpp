/*
 * Reads the movement tuning from a JSON asset into a new record that the caller owns; neither
 * number has a default.
 */
#include "simulation/config/UnitConfig.h"

namespace sim {

std::unique_ptr<UnitConfig> UnitConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<UnitConfig>();
    config->speed = root.Float("speed");
    config->engageDistance = root.Float("engageDistance");
    return config;
}

} // namespace sim
