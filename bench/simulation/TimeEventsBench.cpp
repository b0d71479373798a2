// Cost of one scheduler late step on a busy battle: ~3000 each-frame events
// (moving units) and ~200 continuous events with progress actions (growing
// towns), plus the AI retargeting events. Heap allocations are counted by
// replacing the global allocation functions and reported per frame.
#include "simulation/TimeEvents.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
std::atomic<std::uint64_t> g_Allocations{0};

void* CountedAlloc(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedAlloc(size);
}
void* operator new[](std::size_t size)
{
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return CountedAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return CountedAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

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
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state) {
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t allocations = g_Allocations.load() - before;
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
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state) {
        TimeEvents::LateStep(kFrame);
    }
    const std::uint64_t allocations = g_Allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    TimeEvents::ResetClassWide();
}
BENCHMARK(BM_LateStepWithUnitChurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
