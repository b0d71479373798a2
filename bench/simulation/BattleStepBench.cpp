// Cost of the scheduler's late step on a generated stress level: 100 towns in a
// 10 × 10 grid, about 300 roads (the grid, its diagonals one way and every
// other diagonal the other way) and 3000 units spread along the roads, half of
// them walking into enemy units coming the other way, so every frame moves,
// collides, fights and grows. Reports the median time of one frame and the
// heap allocations per frame once warm (AllocationCounter.cpp).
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

constexpr int kGrid = 10;
constexpr float kSpacing = 4.0f;
constexpr int kUnitsPerRoadSide = 5;
constexpr float kFrame = 1.0f / 60.0f;
// Frames between two rebuilds of the armies (outside the timed frames).
constexpr int kFramesPerBattle = 90;

int TownId(int col, int row)
{
    return 1 + row * kGrid + col;
}

std::string StressLevel(bool fights, int& roadCount)
{
    std::vector<std::vector<int>> attached(kGrid * kGrid + 1);
    roadCount = 0;
    auto road = [&](int a, int b) {
        attached[a].push_back(b);
        attached[b].push_back(a);
        ++roadCount;
    };
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) {
            if (col + 1 < kGrid) {
                road(TownId(col, row), TownId(col + 1, row));
            }
            if (row + 1 < kGrid) {
                road(TownId(col, row), TownId(col, row + 1));
            }
            if (col + 1 < kGrid && row + 1 < kGrid) {
                road(TownId(col, row), TownId(col + 1, row + 1));
                if ((col + row) % 2 == 0) {
                    road(TownId(col + 1, row), TownId(col, row + 1));
                }
            }
        }
    }
    nlohmann::json towns = nlohmann::json::array();
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) {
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
                              {{"x", (static_cast<float>(col) - 4.5f) * kSpacing},
                               {"y", (static_cast<float>(row) - 4.5f) * kSpacing}}}});
        }
    }
    const nlohmann::json level = {
        {"towns", towns},
        {"dungeons", nlohmann::json::array()},
        {"bridges", nlohmann::json::array()},
        {"narrowPassages", nlohmann::json::array()},
        {"scenery", nlohmann::json::array()},
        {"terrainData",
         {{"intValues", nlohmann::json::array()}, {"mapSize", {{"x", 21}, {"y", 21}}}, {"resolutionMultiplier", 2}}},
        {"baseCameraPosition", {{"x", 0.0}, {"y", 0.0}}}};
    return level.dump();
}

// Sends kUnitsPerRoadSide units from each end of every road and spreads them
// along it, far enough apart that friendly units do not merge at once.
void RaiseArmies(sim::Map& map)
{
    for (const auto& town : map.Towns()) {
        for (sim::Town* other : town->attachedTowns) {
            const float dx = other->position.x - town->position.x;
            const float dy = other->position.y - town->position.y;
            for (int k = 0; k < kUnitsPerRoadSide; ++k) {
                town->SetSoldierCount(3 + k);
                sim::Unit* unit = sim::Spawner::SpawnUnit(*town, *other, false);
                const float t = 0.1f + 0.16f * static_cast<float>(k);
                unit->SetPosition({town->position.x + dx * t, town->position.y + dy * t});
            }
            town->SetSoldierCount(20);
        }
    }
}

void BM_LateStepStressLevel(benchmark::State& state)
{
    engine::ClassWide::ResetAll();
    sim::Configs::Load();
    int roads = 0;
    const bool fights = state.range(0) != 0;
    const std::string level = StressLevel(fights, roads);
    sim::Game& game = sim::Game::Instance();
    game.AiManager().OneTimeInit();
    TimeEvents::ClearAllEvents();
    game.AiManager().Reset();
    game.Map().Load(level, "stress level");
    TimeEvents::speed = TimeEvents::BASE_SPEED;

    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 20);
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::size_t unitsRaised = 0;
    std::size_t unitsAfterWarm = 0;
    int frameInBattle = kFramesPerBattle;
    for (auto _ : state) {
        if (frameInBattle == kFramesPerBattle) {
            state.PauseTiming();
            for (sim::Unit* unit : game.Map().GetPathsManager().GetAllActiveUnits()) {
                unit->DestroyUnit();
            }
            RaiseArmies(game.Map());
            unitsRaised = game.Map().GetPathsManager().GetAllActiveUnits().size();
            // Warm: the first frames of a battle register its fights.
            for (int i = 0; i < 3; ++i) {
                TimeEvents::LateStep(kFrame);
            }
            unitsAfterWarm = game.Map().GetPathsManager().GetAllActiveUnits().size();
            frameInBattle = 0;
            state.ResumeTiming();
        }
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
    state.counters["median_frame_us"] = frameMicros.empty() ? 0.0 : frameMicros[frameMicros.size() / 2];
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, frames));
    state.counters["towns"] = static_cast<double>(game.Map().Towns().size());
    state.counters["roads"] = roads;
    state.counters["units_raised"] = static_cast<double>(unitsRaised);
    state.counters["units_after_warm"] = static_cast<double>(unitsAfterWarm);
    engine::ClassWide::ResetAll();
}
// Arg 0: every town the player's (marching only); arg 1: columns alternate
// with the Zombies (marching, fighting, sieges and AI retargeting).
BENCHMARK(BM_LateStepStressLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
