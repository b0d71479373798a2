#pragma once

#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// The engagement speed tuning value. Loaded and owned by Configs.
struct EngagementConfig : ConfigAsset {
    static constexpr const char* KIND = "EngagementConfig";

    // Shown and set by its tuning slider only; the battle does not read it.
    float engagementSpeed = 0.0f;

    // Tuning hook of the engagement slider.
    void OnValueChange(float value) { engagementSpeed = value; }

    static std::unique_ptr<EngagementConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
