// Cost of one scheduler late step on a busy battle: ~3000 each-frame events
// (moving units) and ~200 continuous events with progress actions (growing
// towns), plus the AI retargeting events. Heap allocations are counted by the
// executable's one replaced set of global allocation functions
// (AllocationCounter.cpp) and reported per frame.
#include "simulation/TimeEvents.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using sim::TimeEvents;

constexpr int kUnits = 3000;
constexpr int kTowns = 200;
constexpr float kFrame = 1.0f / 60.0f;

struct Battle {
    std::vector<float> unitProgress = std::vector<float>(kUnits, 0.0f);
    std::vector<float> townProgress = std::vector<float>(kTowns, 0.0f);
    std::vector<int> townPopulation = std::vector<int>(kTowns, 0);
    int retargets = 0;
    int collisionChecks = 0;
};

// Unit ids recycle within five digits so that "Move_Unit_" and the number fit
// the string's inline buffer, as the ids of a real battle do.
std::string UnitId(int i)
{
    return "Move_Unit_" + std::to_string(10000 + i % 90000);
}

void Populate(Battle& b)
{
    TimeEvents::ResetClassWide();
    TimeEvents::speed = TimeEvents::BASE_SPEED;
    for (int i = 0; i < kUnits; ++i) {
        TimeEvents::AddUpdateEvent(UnitId(i), [&b, i](float dt) { b.unitProgress[i] += dt; });
    }
    TimeEvents::AddUpdateEvent("CheckForCollisions", [&b](float) { ++b.collisionChecks; });
    for (int t = 0; t < kTowns; ++t) {
        // Periods spread between 0.5 and 2.5 so a few towns grow every frame.
        const float period = 0.5f + 2.0f * static_cast<float>(t) / kTowns;
        TimeEvents::AddEvent(
            std::to_string(t) + "Growing", true, period, [&b, t] { ++b.townPopulation[t]; },
            [&b, t](float progress, const std::string&) { b.townProgress[t] = progress; });
    }
    for (const char* faction : {"Zombies", "Toasters", "Frog"}) {
        TimeEvents::AddEvent(std::string("AI_SetTarget_") + faction, true, 3.0f, [&b] { ++b.retargets; });
    }
}

void BM_LateStepBusyBattle(benchmark::State& state)
{
    Battle b;
    Populate(b);
    for (int i = 0; i < 600; ++i) { // warm up: every growth event has fired
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["each_frame_events"] = kUnits + 1;
    state.counters["continuous_events"] = kTowns + 3;
    benchmark::DoNotOptimize(b.unitProgress.data());
    TimeEvents::ResetClassWide();
}
BENCHMARK(BM_LateStepBusyBattle)->Unit(benchmark::kMicrosecond);

// The same battle with churn: every frame 5 units arrive (their events are
// removed from inside the each-frame pass) and 5 new units are sent.
void BM_LateStepWithUnitChurn(benchmark::State& state)
{
    Battle b;
    Populate(b);
    int next = kUnits;
    int oldest = 0;
    TimeEvents::AddUpdateEvent("Sender", [&](float) {
        for (int k = 0; k < 5; ++k) {
            TimeEvents::RemoveAction(UnitId(oldest++), true);
            const int slot = next % kUnits;
            TimeEvents::AddUpdateEvent(UnitId(next++), [&b, slot](float dt) { b.unitProgress[slot] += dt; });
        }
    });
    for (int i = 0; i < 600; ++i) {
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    TimeEvents::ResetClassWide();
}
BENCHMARK(BM_LateStepWithUnitChurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
