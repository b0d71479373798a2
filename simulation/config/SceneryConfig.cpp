/*
 * Fills one scenery kind from JSON. The scale fallbacks of 0.9 and 1.1 repeat the member
 * initialisers, so change both places together; sprite, collider size and probability have no
 * fallback here.
 */
#include "simulation/config/SceneryConfig.h"

namespace sim {

std::unique_ptr<SceneryConfig> SceneryConfig::FromJson(const nlohmann::json& data, const std::string& file)
{
    const AssetField root = AssetField::Root(data, file, KIND);
    auto config = std::make_unique<SceneryConfig>();
    config->sprite = root.String("sprite");
    config->minScale = root.Vector2("minScale", {0.9f, 0.9f});
    config->maxScale = root.Vector2("maxScale", {1.1f, 1.1f});
    config->colliderSize = root.Float("colliderSize");
    config->probability = root.Float("probability");
    return config;
}

} // namespace sim
