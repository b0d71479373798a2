#pragma once

#include "simulation/EngagementPool.h"

#include <memory>

namespace sim {

class Game;
class IUnitSpawner;
class PooledUnitSpawner;

// The battle model's class-wide objects that point into each other, held in
// one object so that they are made, reset and destroyed in a known order: the
// engagement pool, the spawners (the headless one owns units whose fight
// lists point into the pool) and the single Game (its level's towns, roads and
// units point at both, and unloading the level destroys its units through the
// spawner). Members are declared in that order, so the game goes first and
// the pool last, both at program exit and in the class-wide reset, which is
// this one call; a test that drops only the game (Game::ResetInstance) leaves
// the others as they are. The headless spawner and the game are made on first
// use. It holds the registered spawner by a plain pointer and never owns it.
class BattleInstances {
public:
    BattleInstances(const BattleInstances&) = delete;
    BattleInstances& operator=(const BattleInstances&) = delete;

    static EngagementPool& Engagements();
    static PooledUnitSpawner& HeadlessSpawner();
    // The spawner of a higher layer, or null (Spawner::SetSpawner).
    static IUnitSpawner*& RegisteredSpawner();
    // The single game, made on first use.
    static Game& TheGame();
    // Destroys the single game, if there is one; the next TheGame makes a new one.
    static void DropGame();

    // Back to the program's start state: the game, then the spawners, then
    // every engagement.
    static void ResetClassWide();

private:
    BattleInstances();
    ~BattleInstances();
    static BattleInstances& Get();

    EngagementPool engagements;
    IUnitSpawner* registeredSpawner = nullptr;
    std::unique_ptr<PooledUnitSpawner> headlessSpawner;
    std::unique_ptr<Game> game;
};

} // namespace sim
