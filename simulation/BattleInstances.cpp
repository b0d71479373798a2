#include "simulation/BattleInstances.h"

#include "engine/core/ClassWide.h"
#include "simulation/Game.h"
#include "simulation/PooledUnitSpawner.h"

namespace sim {

namespace {
// First: unloading the level removes its time events and gives its fights
// back while the scheduler and the other class-wide state are still as the
// level left them.
const bool registered = engine::ClassWide::RegisterFirst("BattleInstances", &BattleInstances::ResetClassWide);
} // namespace

BattleInstances::BattleInstances() = default;

BattleInstances::~BattleInstances()
{
    // As the members' own order would do, spelled out because it is the point.
    game.reset();
    headlessSpawner.reset();
}

BattleInstances& BattleInstances::Get()
{
    static BattleInstances instances;
    return instances;
}

EngagementPool& BattleInstances::Engagements()
{
    return Get().engagements;
}

PooledUnitSpawner& BattleInstances::HeadlessSpawner()
{
    auto& spawner = Get().headlessSpawner;
    if (!spawner) {
        spawner = std::make_unique<PooledUnitSpawner>();
    }
    return *spawner;
}

IUnitSpawner*& BattleInstances::RegisteredSpawner()
{
    return Get().registeredSpawner;
}

Game& BattleInstances::TheGame()
{
    auto& game = Get().game;
    if (!game) {
        game = std::make_unique<Game>();
    }
    return *game;
}

void BattleInstances::DropGame()
{
    Get().game.reset();
}

void BattleInstances::ResetClassWide()
{
    BattleInstances& instances = Get();
    Game::ResetInstance();
    instances.registeredSpawner = nullptr;
    instances.headlessSpawner.reset();
    instances.engagements.Clear();
}

} // namespace sim
