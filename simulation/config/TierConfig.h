#pragma once

#include "simulation/config/ConfigAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

// Where the tiers of the level list begin. Loaded and owned by Configs; the
// tiers themselves are worked out by the game from it.
struct TierConfig : ConfigAsset {
    static constexpr const char* KIND = "TierConfig";

    // The first level index of each tier, ascending.
    std::vector<std::int32_t> tierLevelsStart{0};

    static std::unique_ptr<TierConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
