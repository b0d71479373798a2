/*
 * Passes each request to whichever spawner is current at the moment of the call, and takes the
 * soldiers sent out of the sending town's count.
 */
#include "simulation/Spawner.h"

#include "simulation/BattleInstances.h"
#include "simulation/IUnitSpawner.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PooledUnitSpawner.h"
#include "simulation/Town.h"

#include <algorithm>
#include <cstdint>

namespace sim {

PooledUnitSpawner& Spawner::Headless()
{
    return BattleInstances::HeadlessSpawner();
}

IUnitSpawner& Spawner::Current()
{
    if (IUnitSpawner* registered = BattleInstances::RegisteredSpawner()) {
        return *registered;
    }
    return Headless();
}

void Spawner::SetSpawner(IUnitSpawner* spawner)
{
    BattleInstances::RegisteredSpawner() = spawner;
}

Unit* Spawner::SpawnUnit(Town& origin, Town& target, bool narrowPassage)
{
    std::int32_t size = origin.SoldierCount();
    if (narrowPassage) {
        // A garrison above the cap is split: the part over it stays in the town.
        size = std::min(size, NarrowPassage::MAX_SEND_SOLDIERS);
    }
    Unit* unit = Current().SpawnUnit(origin, target, size);
    // The count is read again here, so a change made to it during the spawn is kept.
    origin.SetSoldierCount(origin.SoldierCount() - size);
    return unit;
}

void Spawner::SpawnBeast(Dungeon& origin, EDungeonType type)
{
    Current().SpawnBeast(origin, type);
}

void Spawner::ReleaseLevel()
{
    Current().ReleaseLevel();
}

} // namespace sim
