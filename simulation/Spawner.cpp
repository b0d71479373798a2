#include "simulation/Spawner.h"

#include "engine/core/ClassWide.h"
#include "simulation/IUnitSpawner.h"
#include "simulation/NarrowPassage.h"
#include "simulation/PooledUnitSpawner.h"
#include "simulation/Town.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace sim {

namespace {

struct SpawnerState {
    std::unique_ptr<PooledUnitSpawner> headless;
    IUnitSpawner* registered = nullptr;
};

SpawnerState& State()
{
    // Never destroyed: the map may still destroy its units at program exit.
    static auto* state = new SpawnerState();
    return *state;
}

const bool registered = engine::ClassWide::Register("Spawner", [] {
    State().registered = nullptr;
    State().headless.reset();
});

} // namespace

PooledUnitSpawner& Spawner::Headless()
{
    auto& state = State();
    if (!state.headless) {
        state.headless = std::make_unique<PooledUnitSpawner>();
    }
    return *state.headless;
}

IUnitSpawner& Spawner::Current()
{
    if (State().registered != nullptr) {
        return *State().registered;
    }
    return Headless();
}

void Spawner::SetSpawner(IUnitSpawner* spawner)
{
    State().registered = spawner;
}

Unit* Spawner::SpawnUnit(Town& origin, Town& target, bool narrowPassage)
{
    std::int32_t size = origin.SoldierCount();
    if (narrowPassage) {
        size = std::min(size, NarrowPassage::MAX_SEND_SOLDIERS);
    }
    Unit* unit = Current().SpawnUnit(origin, target, size);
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
