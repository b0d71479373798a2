/*
 * Builds a bridge's record from one JSON object: the special-site fields first, then two sprite
 * sets whose keys are required.
 */
#include "simulation/config/BridgeConfig.h"

namespace sim {

BridgeConfig BridgeConfig::Read(const AssetField& object)
{
    BridgeConfig config;
    config.ReadSpecialInto(object);
    config.builtOrientationSprites = OrientationSpritesSingle::Read(object["builtOrientationSprites"]);
    config.destroyedOrientationSprites = OrientationSpritesSingle::Read(object["destroyedOrientationSprites"]);
    return config;
}

} // namespace sim
