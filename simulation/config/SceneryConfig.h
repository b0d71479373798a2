#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// One kind of scenery piece for the scenery placer. Its asset name is the
// sceneryName that level files store. Loaded and owned by Configs.
struct SceneryConfig : ConfigAsset {
    static constexpr const char* KIND = "SceneryConfig";

    std::string sprite;
    engine::Vector2 minScale{0.9f, 0.9f};
    engine::Vector2 maxScale{1.1f, 1.1f};
    float colliderSize = 0.0f;
    float probability = 0.0f;

    static std::unique_ptr<SceneryConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
