/*
 * Reads the shared special-site fields into the record, then the direction pictures from their own
 * nested object.
 */
#include "simulation/config/NarrowPassageConfig.h"

namespace sim {

NarrowPassageConfig NarrowPassageConfig::Read(const AssetField& object)
{
    NarrowPassageConfig config;
    config.ReadSpecialInto(object);
    config.builtOrientationSprites = OrientationSpritesSingle::Read(object["builtOrientationSprites"]);
    return config;
}

} // namespace sim
