#pragma once

#include "simulation/config/ConfigAsset.h"
#include "simulation/config/ConfigEnums.h"
#include "simulation/config/OrientationSprites.h"

#include <memory>
#include <string>
#include <vector>

namespace sim {

// A faction's soldier frames, with one entry per look variation. Loaded and
// owned by Configs (one per faction); every figure of the faction shares it.
struct UnitAnimationConfig : ConfigAsset {
    static constexpr const char* KIND = "UnitAnimationConfig";

    ERace race = ERace::Neutral;
    std::vector<OrientationSprites> moveSprites;
    // Kept with the asset; never loaded into the lookup.
    std::vector<OrientationSprites> attackSprites;
    std::vector<OrientationSprites> deathSprites;
    // Seconds of game time between two frames.
    float spriteSwitchTime = 0.0f;
    // The lookup by variation and direction, built by Init; empty in the asset.
    std::vector<AnimationSprites> animationSprites;

    // Builds animationSprites once: one entry per move variation, then the death
    // frames into the entry of the same index. More death than move variations
    // fails with engine::IndexOutOfRangeError and builds nothing.
    void Init();

    static std::unique_ptr<UnitAnimationConfig> FromJson(const nlohmann::json& data, const std::string& file);
};

} // namespace sim
