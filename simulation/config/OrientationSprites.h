#pragma once

#include "simulation/config/AssetField.h"
#include "simulation/config/ConfigEnums.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace sim {

// The eight compass directions in the order every direction set uses.
inline constexpr std::array<EOrientation, 8> ORIENTATION_ORDER = {EOrientation::N,  EOrientation::NE, EOrientation::E,
                                                                  EOrientation::SE, EOrientation::S,  EOrientation::SW,
                                                                  EOrientation::W,  EOrientation::NW};

// One picture per compass direction (a bridge or a narrow passage seen along its
// road). Pictures are resource paths. A plain record inside a configuration.
struct OrientationSpritesSingle {
    std::string N, NE, E, SE, S, SW, W, NW;

    // The pictures in the order N, NE, E, SE, S, SW, W, NW.
    std::vector<std::string> GetSpritesAsList() const;

    static OrientationSpritesSingle Read(const AssetField& object);
};

// Animation frames (in play order) per compass direction, for one look
// variation of a faction's soldiers. A plain record inside UnitAnimationConfig.
struct OrientationSprites {
    std::vector<std::string> N, NE, E, SE, S, SW, W, NW;

    const std::vector<std::string>& Get(EOrientation orientation) const;

    static OrientationSprites Read(const AssetField& object);
};

// The frames of one look variation by direction, built by
// UnitAnimationConfig::Init from the asset's arrays.
struct AnimationSprites {
    std::map<EOrientation, std::vector<std::string>> moveSpritesByOrientation;
    std::map<EOrientation, std::vector<std::string>> attackSpritesByOrientation;
    std::map<EOrientation, std::vector<std::string>> deathSpritesByOrientation;
};

} // namespace sim
