#pragma once

#include "simulation/Enums.h"

namespace sim {

class Dungeon;
class IUnitSpawner;
class PooledUnitSpawner;
class Town;
class Unit;

// The class-wide entry through which towns and dungeons ask for new units and
// beasts. It forwards to the registered IUnitSpawner, or to the program's
// headless PooledUnitSpawner when none is registered. It owns nothing: the
// headless default and the registration live in BattleInstances, which keeps
// them until the game has gone. The send-size rule lives here, in the model,
// and nowhere in a spawner.
class Spawner {
public:
    // Sends origin's garrison (at most NarrowPassage::MAX_SEND_SOLDIERS on a
    // narrow-passage road) as one unit to target. The unit is initialised,
    // raising its creation events, while origin still counts those soldiers;
    // origin's count is lowered only after that.
    static Unit* SpawnUnit(Town& origin, Town& target, bool narrowPassage);
    static void SpawnBeast(Dungeon& origin, EDungeonType type);
    static void ReleaseLevel();

    // Registers the spawner of a higher layer; null returns to the headless
    // default. The caller keeps ownership and must unregister before destroying it;
    // the class-wide reset unregisters it too.
    static void SetSpawner(IUnitSpawner* spawner);
    static IUnitSpawner& Current();
    // The headless default (also when another spawner is registered).
    static PooledUnitSpawner& Headless();
};

} // namespace sim
