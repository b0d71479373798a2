#pragma once

#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// The movement tuning that every unit shares. Loaded and owned by Configs; the
// speed slider writes it through OnValueChange.
struct UnitConfig : ConfigAsset {
    static constexpr const char* KIND = "UnitConfig";

    // Map units per second of game time.
    float speed = 0.0f;
    // Reach in map units for fights and arrivals.
    float engageDistance = 0.0f;

    // Tuning hook of the speed slider.
    void OnValueChange(float value) { speed = value; }

    static std::unique_ptr<UnitConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
