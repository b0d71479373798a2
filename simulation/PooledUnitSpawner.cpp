/*
 * Hands out units from a free list, making one only when the list is empty, and gets each back
 * through its destroy event. With three units made and one parked, the next spawn reuses that one
 * and the total stays three.
 */
#include "simulation/PooledUnitSpawner.h"

#include "simulation/Dungeon.h"
#include "simulation/Tornado.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <algorithm>

namespace sim {

PooledUnitSpawner::PooledUnitSpawner() = default;
// Defaulted here because destroying the owning pointers needs the full Unit and Tornado types.
PooledUnitSpawner::~PooledUnitSpawner() = default;

Unit* PooledUnitSpawner::SpawnUnit(Town& origin, Town& target, std::int32_t size)
{
    Unit* unit = nullptr;
    if (freeUnits.empty()) {
        // Growing the vector moves only the owning pointers, so unit addresses held elsewhere stay
        // valid.
        units.push_back(std::make_unique<Unit>());
        unit = units.back().get();
    } else {
        unit = freeUnits.back();
        freeUnits.pop_back();
    }
    unit->Init(origin, target, origin.owner, size);
    // Init dropped the subscribers of the previous trip.
    unit->onUnitDestroy.Subscribe([this, unit] { Park(unit); });
    return unit;
}

void PooledUnitSpawner::Park(Unit* unit)
{
    freeUnits.push_back(unit);
}

void PooledUnitSpawner::SpawnBeast(Dungeon& origin, EDungeonType type)
{
    if (type != EDungeonType::Tornado) {
        return;
    }
    tornadoes.push_back(std::make_unique<Tornado>());
    tornadoes.back()->Init(origin, tornadoConfig);
}

void PooledUnitSpawner::ReleaseLevel()
{
    // Only the destroyed ones: another map's tornadoes may still be working.
    std::erase_if(tornadoes, [](const std::unique_ptr<Tornado>& t) { return t->State() == ETornadoState::Destroyed; });
}

} // namespace sim
