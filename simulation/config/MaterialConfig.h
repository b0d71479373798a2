#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// One terrain brush material: its icon (resource path) and the value it paints.
// Loaded and owned by Configs.
struct MaterialConfig : ConfigAsset {
    static constexpr const char* KIND = "MaterialConfig";

    std::string icon;
    engine::Vector2 value;

    static std::unique_ptr<MaterialConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
