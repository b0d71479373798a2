#pragma once

#include "simulation/Enums.h"

#include <cstdint>

namespace sim {

class Dungeon;
class Town;
class Unit;

// What the battle model asks of whoever makes units and beasts: the scene pool
// in the game, PooledUnitSpawner when headless. Registered at start-up through
// Spawner::SetSpawner. The contract of SpawnUnit: the unit is made (or a
// pooled one re-initialised) with Unit::Init from origin to target with
// origin's owner and the given size, and nothing else of the model changes:
// how many soldiers go, and lowering origin's count afterwards, is the model's
// (Spawner::SpawnUnit). A unit object must stay alive (pooled) for the whole
// program or until ReleaseLevel: the model keeps pointers to destroyed units
// until their trip's last event is over.
class IUnitSpawner {
public:
    virtual ~IUnitSpawner() = default;
    virtual Unit* SpawnUnit(Town& origin, Town& target, std::int32_t size) = 0;
    // Makes the beast of `type` released by `origin` (a tornado for Tornado).
    virtual void SpawnBeast(Dungeon& origin, EDungeonType type) = 0;
    // The level is being unloaded: every unit and every tornado of it was
    // destroyed already (state Destroyed); those beasts may be dropped now.
    virtual void ReleaseLevel() {}
};

} // namespace sim
