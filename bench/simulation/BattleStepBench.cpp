// Cost of the scheduler's late step on a generated stress level: a square grid
// of towns joined by roads (the grid, its diagonals one way and every other
// diagonal the other way: about 300 roads on a 10 × 10 grid) with a given
// number of units spread along the roads, sent from both ends of every road.
// With fights the columns alternate between two factions, so half the roads
// carry units walking into enemy units coming the other way and every frame
// moves, collides, fights and grows. Roads get longer as more units share
// them, so that units of one side start apart and do not merge at once.
// Reports the median time of one frame and the heap allocations per frame once
// warm (AllocationCounter.cpp).
#include "AllocationCounter.h"

#include "simulation/AIManager.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PathsManager.h"
#include "simulation/Spawner.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include "engine/core/ClassWide.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using sim::TimeEvents;

constexpr float kFrame = 1.0f / 60.0f;
// Frames between two rebuilds of the armies (outside the timed frames).
constexpr int kFramesPerBattle = 90;
// Whole battles run before counting, so that pools and tables have grown.
constexpr int kWarmBattles = 4;
// Gap between two units of one side along a road, as a fraction of the road
// length times the units on that side: 0.8 of the road is used.
constexpr float kUsedRoad = 0.8f;
// The shortest grid spacing, and the gap between units of one side it keeps.
constexpr float kMinSpacing = 4.0f;
constexpr float kSideGap = 0.64f;

int RoadsOfGrid(int grid)
{
    const int cells = (grid - 1) * (grid - 1);
    return 2 * grid * (grid - 1) + cells + (cells + 1) / 2;
}

// The grid spacing that keeps units of one side kSideGap apart on a grid road.
float SpacingFor(int units, int grid)
{
    const int perSide = (units / RoadsOfGrid(grid) + 2) / 2;
    return std::max(kMinSpacing, kSideGap * static_cast<float>(perSide) / kUsedRoad);
}

std::string StressLevel(int grid, float spacing, bool fights, int& roadCount)
{
    auto TownId = [grid](int col, int row) { return 1 + row * grid + col; };
    std::vector<std::vector<int>> attached(grid * grid + 1);
    roadCount = 0;
    auto road = [&](int a, int b) {
        attached[a].push_back(b);
        attached[b].push_back(a);
        ++roadCount;
    };
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            if (col + 1 < grid) {
                road(TownId(col, row), TownId(col + 1, row));
            }
            if (row + 1 < grid) {
                road(TownId(col, row), TownId(col, row + 1));
            }
            if (col + 1 < grid && row + 1 < grid) {
                road(TownId(col, row), TownId(col + 1, row + 1));
                if ((col + row) % 2 == 0) {
                    road(TownId(col + 1, row), TownId(col, row + 1));
                }
            }
        }
    }
    nlohmann::json towns = nlohmann::json::array();
    const float half = static_cast<float>(grid - 1) * 0.5f;
    const int mapSize = static_cast<int>(std::ceil(static_cast<float>(grid) * spacing)) + 1;
    for (int row = 0; row < grid; ++row) {
        for (int col = 0; col < grid; ++col) {
            const int id = TownId(col, row);
            // Columns alternate between the player and the Zombies, so roads
            // between columns carry fights and roads within a column carry
            // marching only.
            towns.push_back({{"id", id},
                             {"attachedTownsIds", attached[id]},
                             {"townUiPosition", 0},
                             {"owner", fights && col % 2 == 1 ? 2 : 1},
                             {"level", 1},
                             {"basePopulation", 20},
                             {"position",
                              {{"x", (static_cast<float>(col) - half) * spacing},
                               {"y", (static_cast<float>(row) - half) * spacing}}}});
        }
    }
    const nlohmann::json level = {{"towns", towns},
                                  {"dungeons", nlohmann::json::array()},
                                  {"bridges", nlohmann::json::array()},
                                  {"narrowPassages", nlohmann::json::array()},
                                  {"scenery", nlohmann::json::array()},
                                  {"terrainData",
                                   {{"intValues", nlohmann::json::array()},
                                    {"mapSize", {{"x", mapSize}, {"y", mapSize}}},
                                    {"resolutionMultiplier", 2}}},
                                  {"baseCameraPosition", {{"x", 0.0}, {"y", 0.0}}}};
    return level.dump();
}

// Sends `units` units in all, spread over the roads and split between the
// two ends of each road, and spaces each side's units evenly along the road
// (the second side half a gap off the first), so that units of one side do
// not merge at once.
void RaiseArmies(sim::Map& map, int units, int roads)
{
    int road = 0;
    for (const auto& town : map.Towns()) {
        for (sim::Town* other : town->attachedTowns) {
            if (other->id < town->id) {
                continue; // each road once, from its smaller end
            }
            const int onRoad = units / roads + (road < units % roads ? 1 : 0);
            ++road;
            for (int side = 0; side < 2; ++side) {
                sim::Town* from = side == 0 ? town.get() : other;
                sim::Town* to = side == 0 ? other : town.get();
                const int count = side == 0 ? (onRoad + 1) / 2 : onRoad / 2;
                const float dx = to->position.x - from->position.x;
                const float dy = to->position.y - from->position.y;
                const float step = kUsedRoad / static_cast<float>(std::max(1, (onRoad + 1) / 2));
                for (int k = 0; k < count; ++k) {
                    from->SetSoldierCount(3 + k % 50);
                    sim::Unit* unit = sim::Spawner::SpawnUnit(*from, *to, false);
                    const float t = 0.1f + step * (static_cast<float>(k) + (side == 0 ? 0.0f : 0.5f));
                    unit->SetPosition({from->position.x + dx * t, from->position.y + dy * t});
                }
                from->SetSoldierCount(20);
            }
        }
    }
}

// Args: units, towns per side of the grid, fights (0: every town the player's,
// marching only; 1: columns alternate with the Zombies: marching, fighting,
// sieges and AI retargeting).
void BM_LateStepStressLevel(benchmark::State& state)
{
    engine::ClassWide::ResetAll();
    sim::Configs::Load();
    const int units = static_cast<int>(state.range(0));
    const int grid = static_cast<int>(state.range(1));
    const bool fights = state.range(2) != 0;
    int roads = 0;
    const std::string level = StressLevel(grid, SpacingFor(units, grid), fights, roads);
    sim::Game& game = sim::Game::Instance();
    game.AiManager().OneTimeInit();
    TimeEvents::ClearAllEvents();
    game.AiManager().Reset();
    game.Map().Load(level, "stress level");
    TimeEvents::speed = TimeEvents::BASE_SPEED;
    sim::PathsManager& paths = game.Map().GetPathsManager();

    std::size_t unitsRaised = 0;
    std::size_t unitsAfterWarm = 0;
    // A new battle: the old units go, fresh armies are raised and the first
    // frames register their fights.
    auto newBattle = [&] {
        for (sim::Unit* unit : paths.GetAllActiveUnits()) {
            unit->DestroyUnit();
        }
        RaiseArmies(game.Map(), units, roads);
        unitsRaised = paths.UnitCount();
        for (int i = 0; i < 3; ++i) {
            TimeEvents::LateStep(kFrame);
        }
        unitsAfterWarm = paths.UnitCount();
    };
    for (int b = 0; b < kWarmBattles; ++b) {
        newBattle();
        for (int i = 0; i < kFramesPerBattle; ++i) {
            TimeEvents::LateStep(kFrame);
        }
    }

    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 20);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t unitFrames = 0;
    int frameInBattle = kFramesPerBattle;
    for (auto _ : state) {
        if (frameInBattle == kFramesPerBattle) {
            state.PauseTiming();
            newBattle();
            frameInBattle = 0;
            state.ResumeTiming();
        }
        unitFrames += static_cast<std::int64_t>(paths.UnitCount());
        const std::uint64_t before = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        TimeEvents::LateStep(kFrame);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - before;
        if (frameMicros.size() < frameMicros.capacity()) {
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        ++frames;
        ++frameInBattle;
    }
    std::nth_element(frameMicros.begin(), frameMicros.begin() + frameMicros.size() / 2, frameMicros.end());
    const double perFrame = static_cast<double>(std::max<std::int64_t>(1, frames));
    state.counters["median_frame_us"] = frameMicros.empty() ? 0.0 : frameMicros[frameMicros.size() / 2];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / perFrame;
    state.counters["towns"] = static_cast<double>(game.Map().Towns().size());
    state.counters["roads"] = roads;
    state.counters["units_raised"] = static_cast<double>(unitsRaised);
    state.counters["units_after_warm"] = static_cast<double>(unitsAfterWarm);
    state.counters["mean_units"] = static_cast<double>(unitFrames) / perFrame;
    engine::ClassWide::ResetAll();
}
BENCHMARK(BM_LateStepStressLevel)
    ->ArgNames({"units", "grid", "fights"})
    ->ArgsProduct({{1000, 3000, 10000, 30000}, {10}, {0, 1}})
    ->Args({30000, 18, 0})
    ->Args({30000, 18, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
