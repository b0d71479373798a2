// Cost of one retargeting of a computer faction whose towns form a long chain
// with the player's town at one end: every town but the front one searches
// the chain behind it for the town with the most foreign neighbours, the case
// in which a search that looks visited towns up in a list grows with the
// square of the chain.
#include "simulation/AI.h"
#include "simulation/AIManager.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"

#include "engine/core/ClassWide.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string ChainLevel(int towns)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < towns; ++i) {
        nlohmann::json attached = nlohmann::json::array();
        if (i > 0) {
            attached.push_back(i);
        }
        if (i + 1 < towns) {
            attached.push_back(i + 2);
        }
        list.push_back({{"id", i + 1},
                        {"attachedTownsIds", attached},
                        {"townUiPosition", 0},
                        {"owner", i == 0 ? 1 : 2},
                        {"level", 1},
                        {"basePopulation", 10},
                        {"position", {{"x", -9000.0 + i * 1.5}, {"y", 0.0}}}});
    }
    return nlohmann::json{{"towns", list}}.dump();
}

// Arg: towns in the chain.
void BM_AiRetargetChain(benchmark::State& state)
{
    engine::ClassWide::ResetAll();
    sim::Configs::Load();
    sim::Game& game = sim::Game::Instance();
    game.AiManager().OneTimeInit();
    sim::TimeEvents::ClearAllEvents();
    game.AiManager().Reset();
    game.Map().Load(ChainLevel(static_cast<int>(state.range(0))), "chain level");
    sim::AI* ai = game.AiManager().GetAI(sim::ERace::Zombies);
    for (auto _ : state) {
        ai->SetTownsTarget();
    }
    state.counters["towns"] = static_cast<double>(state.range(0));
    engine::ClassWide::ResetAll();
}

BENCHMARK(BM_AiRetargetChain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
