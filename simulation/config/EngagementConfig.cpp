/*
 * Fills the engagement tuning record from its JSON asset; engagementSpeed is read without a
 * fallback value.
 */
#include "simulation/config/EngagementConfig.h"

namespace sim {

std::unique_ptr<EngagementConfig> EngagementConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<EngagementConfig>();
    config->engagementSpeed = root.Float("engagementSpeed");
    return config;
}

} // namespace sim
