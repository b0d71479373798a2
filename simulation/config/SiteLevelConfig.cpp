/*
 * Fills the special-site part of an existing record, letting derived configurations reuse it.
 */
#include "simulation/config/SiteLevelConfig.h"

namespace sim {

void SpecialLevelConfig::ReadSpecialInto(const AssetField& object)
{
    ReadInto(object);
    type = object["type"].AsTownType();
}

} // namespace sim
