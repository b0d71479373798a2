/*
 * Fills one brush material from JSON; neither the icon path nor the painted value is given a
 * fallback here.
 */
#include "simulation/config/MaterialConfig.h"

namespace sim {

std::unique_ptr<MaterialConfig> MaterialConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<MaterialConfig>();
    config->icon = root.String("icon");
    config->value = root.Vector2("value");
    return config;
}

} // namespace sim
