/*
 * Fills a town level record from a parsed asset object, with Read as the by-value wrapper around
 * ReadInto.
 */
#include "simulation/config/TownLevelConfig.h"

namespace sim {

TownLevelConfig TownLevelConfig::Read(const AssetField& object)
{
    TownLevelConfig config;
    config.ReadInto(object);
    return config;
}

void TownLevelConfig::ReadInto(const AssetField& object)
{
    level = object.Int("level");
    // Kept as a field, not just its number, so that a bad count can be reported against popPerTick
    // itself.
    const auto perTick = object["popPerTick"];
    popPerTick = perTick.AsInt();
    if (popPerTick < 1) {
        // The growth period is the interval divided by this count.
        perTick.Fail("must be at least 1");
    }
    timeToCapture = object.Int("timeToCapture");
    baseSprite = object.String("baseSprite");
    damagedSprite = object.String("damagedSprite");
    buildSprite = object.String("buildSprite");
    size = object.Float("size", 1.0f);
}

} // namespace sim
