#pragma once

#include "engine/core/MathTypes.h"
#include "simulation/config/AssetField.h"
#include "simulation/config/ConfigEnums.h"

#include <string>

namespace sim {

// How one faction looks: its colours, flag and portrait (resource paths). A
// plain record held by value in RacesConfig.
struct RaceVisuals {
    ERace id = ERace::Neutral;
    engine::Color color;
    engine::Color unitStatusColor;
    std::string flag;
    std::string portrait;

    static RaceVisuals Read(const AssetField& object);
};

} // namespace sim
