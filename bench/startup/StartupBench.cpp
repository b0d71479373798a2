// Start-up and level load of the game as it ships.
//
// BM_FirstFrameHeadless / BM_FirstFrameWindowed run build/bin/roadsiege as a
// process with --time-startup and report, as the iteration time, how long
// after the program's start its first frame was drawn (the game's own
// figure); the counter "spawn_to_line_ms" is the same moment seen from here,
// from the spawn to the figure's line arriving. The windowed one runs only
// when DISPLAY is set (run the benchmark under xvfb-run).
//
// BM_PeakMemoryLevelHeadless / BM_PeakMemoryLevelWindowed play level 0
// through as a player would: build/bin/roadsiege at 1280 x 720 with 0.04 s
// frames and --bot, a script that taps through the title, the map and
// Play, and taps the end screen back to the map. The counter "peak_mb" is the
// process's peak resident memory (its own rusage from wait4) and
// "victory" is 1 when the dumped state says the battle was won (so the run
// did reach the battle and its end). The windowed one runs only when DISPLAY
// is set.
//
// BM_LoadMapLargestLevel builds the game headless as the executable does
// (GameSetup's start: settings, audio, the battle scene) and times the first
// Game::LoadMap of the largest level in the level list: the first load is
// the one that starts the ambient music. Every repetition builds a fresh game;
// the median is the figure to quote.
#include "app/GameSetup.h"
#include "engine/app/Application.h"
#include "engine/app/RunOptions.h"
#include "engine/core/ClassWide.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/config/MapSave.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path TempDir(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("rs-bench-startup-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void FirstFrame(benchmark::State& state, bool headless)
{
    if (!headless && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    double spawnToLine = 0.0;
    for (auto _ : state) {
        // A new data folder each time: the same first launch every run.
        const fs::path dir = TempDir("run");
        const std::string command = "SDL_AUDIODRIVER=dummy \"" + std::string(RS_BIN_DIR) + "/roadsiege\" " +
                                    (headless ? "--headless " : "") + "--frames 2 --time-startup --data-dir \"" +
                                    dir.string() + "\" 2>/dev/null";
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            state.SkipWithError("cannot start the game");
            return;
        }
        double figure = -1.0;
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            if (std::sscanf(line, "First frame drawn %lf ms", &figure) == 1) {
                spawnToLine +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
        }
        ::pclose(pipe);
        fs::remove_all(dir);
        if (figure < 0.0) {
            state.SkipWithError("the game printed no first-frame figure");
            return;
        }
        state.SetIterationTime(figure / 1000.0);
    }
    state.counters["spawn_to_line_ms"] = benchmark::Counter(spawnToLine, benchmark::Counter::kAvgIterations);
}

void BM_FirstFrameHeadless(benchmark::State& state)
{
    FirstFrame(state, true);
}
BENCHMARK(BM_FirstFrameHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_FirstFrameWindowed(benchmark::State& state)
{
    FirstFrame(state, false);
}
BENCHMARK(BM_FirstFrameWindowed)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Taps in the 1280 x 720 reference space: the title's centre, the map's
// Play, the versus card, the title's Start, and the end screen.
constexpr const char* LEVEL_SCRIPT = "130 press 640 620\n131 release 640 620\n"
                                     "133 press 640 360\n134 release 640 360\n"
                                     "145 press 996 49\n146 release 996 49\n"
                                     "800 press 640 660\n801 release 640 660\n";

void PeakMemory(benchmark::State& state, bool headless)
{
    if (!headless && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    double peakMb = 0.0;
    bool victory = false;
    for (auto _ : state) {
        const fs::path dir = TempDir("level");
        const fs::path script = dir / "script.txt";
        const fs::path dump = dir / "state.json";
        std::ofstream(script) << LEVEL_SCRIPT;
        std::vector<std::string> args = {std::string(RS_BIN_DIR) + "/roadsiege",
                                         "--size",
                                         "1280x720",
                                         "--frame-time",
                                         "0.04",
                                         "--frames",
                                         "900",
                                         "--bot",
                                         "--seed",
                                         "1",
                                         "--data-dir",
                                         dir.string(),
                                         "--script",
                                         script.string(),
                                         "--dump-state",
                                         dump.string()};
        if (headless) {
            args.insert(args.begin() + 1, "--headless");
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start the game");
            return;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        // ru_maxrss counts kilobytes (what /usr/bin/time -v prints); the
        // figure is in megabytes of 1000 of them.
        peakMb = static_cast<double>(usage.ru_maxrss) / 1000.0;
        try {
            victory = nlohmann::json::parse(std::ifstream(dump)).value("result", std::string()) == "victory";
        } catch (const std::exception&) {
            victory = false;
        }
        fs::remove_all(dir);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            return;
        }
    }
    state.counters["peak_mb"] = peakMb;
    state.counters["victory"] = victory ? 1.0 : 0.0;
}

void BM_PeakMemoryLevelHeadless(benchmark::State& state)
{
    PeakMemory(state, true);
}
BENCHMARK(BM_PeakMemoryLevelHeadless)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PeakMemoryLevelWindowed(benchmark::State& state)
{
    PeakMemory(state, false);
}
BENCHMARK(BM_PeakMemoryLevelWindowed)->Unit(benchmark::kSecond)->Iterations(1);

int LargestLevel()
{
    int largest = 0;
    for (int i = 1; i < sim::Configs::GetLevelCount(); ++i) {
        if (sim::Configs::GetLevel(i).jsonString.size() > sim::Configs::GetLevel(largest).jsonString.size()) {
            largest = i;
        }
    }
    return largest;
}

void BM_LoadMapLargestLevel(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const fs::path dir = TempDir("load");
    int level = -1;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ClassWide::ResetAll();
        engine::RunOptions options;
        options.headless = true;
        options.width = 320;
        options.height = 180;
        options.frameTime = 1.0f / 60.0f;
        options.dataDir = dir.string();
        auto app = std::make_unique<engine::Application>(options);
        if (!app->Init()) {
            state.SkipWithError(("headless start failed: " + app->Error()).c_str());
            return;
        }
        auto setup = std::make_unique<app::GameSetup>(*app);
        app->GetHooks().start(*app);
        app->RunFrame();
        level = LargestLevel();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        sim::Game::Instance().LoadMap(level);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        setup.reset();
        app.reset();
        engine::ClassWide::ResetAll();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadMapLargestLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
