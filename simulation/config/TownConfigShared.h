#pragma once

#include "simulation/config/ConfigAsset.h"

#include <memory>
#include <string>

namespace sim {

// Town tuning that every faction shares. Loaded and owned by Configs; the growth
// slider writes it through OnValueChange.
struct TownConfigShared : ConfigAsset {
    static constexpr const char* KIND = "TownConfigShared";

    // Seconds of game time per growth interval.
    float popGrowTime = 0.0f;

    // Tuning hook of the growth slider, which shows half the interval.
    void OnValueChange(float value) { popGrowTime = 2.0f * value; }

    static std::unique_ptr<TownConfigShared> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
