/*
 * Reads the shared town-level fields, then the required type by name or number.
 */
#include "simulation/config/DungeonConfig.h"

namespace sim {

DungeonConfig DungeonConfig::Read(const AssetField& object)
{
    DungeonConfig config;
    config.ReadInto(object);
    config.type = object["type"].AsDungeonType();
    return config;
}

} // namespace sim
