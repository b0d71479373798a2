// Cost of one frame of the battle scene as the game runs it: a headless
// engine::Application at 1280 x 720 with the software renderer, the scene
// built by BuildBattleScene, and the engine's world and UI passes. The level
// is generated: a 10 x 6 grid of 60 towns, the top five rows the player's,
// all on one ring of orders so every town sends its soldiers on to the next
// and the groups never stop marching, the bottom row the enemy's (no road
// leads there, so the level never ends). Reports the median frame time, draw
// calls and text textures made per frame once warm (while the battle runs the
// changing soldier counts make new number labels; with the battle paused a
// frame must make none), and the soldier figures on the screen; a second
// benchmark times start-up to the first drawn frame.
//
// The figures settle near 300 whatever the number of towns: friendly groups
// bound for the same town join when they touch, so the streams of the ring
// gather into a few dozen big groups of at most nine figures each.
//
// Set RS_BENCH_SCREENSHOT=FILE.png to write the last measured frame.
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Application.h"
#include "engine/app/DrawContext.h"
#include "engine/app/RunOptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/MathTypes.h"
#include "engine/core/StoredSettings.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/SceneDrawing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "presentation/unit/UnitModule.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/Town.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kCols = 10;
constexpr int kRows = 6;
constexpr int kPlayerRows = 5;
constexpr float kSpacingX = 1.55f;
constexpr float kSpacingY = 1.4f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The start flight takes 1.5 s; then the groups spread out along the ring.
constexpr int kFlightFrames = 120;
constexpr int kWarmFrames = 600;

int TownId(int col, int row)
{
    return 1 + row * kCols + col;
}

// The player's towns in ring order: along row 0, down and up the columns
// 9..1 over rows 1..4, then back up column 0.
std::vector<int> PlayerRing()
{
    std::vector<int> ring;
    for (int col = 0; col < kCols; ++col) {
        ring.push_back(TownId(col, 0));
    }
    bool down = true;
    for (int col = kCols - 1; col >= 1; --col) {
        for (int i = 1; i < kPlayerRows; ++i) {
            ring.push_back(TownId(col, down ? i : kPlayerRows - i));
        }
        down = !down;
    }
    for (int row = kPlayerRows - 1; row >= 1; --row) {
        ring.push_back(TownId(0, row));
    }
    return ring;
}

std::string CrowdedLevel()
{
    std::vector<std::vector<int>> attached(kCols * kRows + 1);
    auto road = [&](int a, int b) {
        attached[a].push_back(b);
        attached[b].push_back(a);
    };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (col + 1 < kCols) {
                road(TownId(col, row), TownId(col + 1, row));
            }
            // The enemy row has no road to the player's towns.
            if (row + 1 < kPlayerRows) {
                road(TownId(col, row), TownId(col, row + 1));
            }
        }
    }
    nlohmann::json towns = nlohmann::json::array();
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int id = TownId(col, row);
            const bool player = row < kPlayerRows;
            towns.push_back({{"id", id},
                             {"attachedTownsIds", attached[id]},
                             {"townUiPosition", 0},
                             {"owner", player ? 1 : 2},
                             {"level", 1},
                             {"basePopulation", 30},
                             {"position",
                              {{"x", (static_cast<float>(col) - (kCols - 1) / 2.0f) * kSpacingX},
                               {"y", ((kRows - 1) / 2.0f - static_cast<float>(row)) * kSpacingY}}}});
        }
    }
    return nlohmann::json{{"towns", towns},
                          {"dungeons", nlohmann::json::array()},
                          {"bridges", nlohmann::json::array()},
                          {"narrowPassages", nlohmann::json::array()},
                          {"scenery", nlohmann::json::array()},
                          {"baseCameraPosition", {{"x", 0.0}, {"y", 0.0}}}}
        .dump();
}

// The running game: the app loop, its drawing passes and the battle scene.
class BattleFixture {
public:
    BattleFixture()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::ClassWide::ResetAll();
        dataDir = std::filesystem::temp_directory_path() / ("rs-bench-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::StoredSettings::Open(dataDir / "settings.json");

        engine::RunOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        options.frameTime = 1.0f / 60.0f;
        app = std::make_unique<engine::Application>(options);
        if (!app->Init()) {
            throw std::runtime_error("headless start failed: " + app->Error());
        }
        // The engine's passes as SceneDrawing::Install sets them, on a drawing
        // state kept here so the renderer's counters can be read.
        auto& hooks = app->GetHooks();
        hooks.drawWorld = [this](const engine::DrawContext& c) { drawing.DrawWorld(c); };
        hooks.drawUI = [this](const engine::DrawContext& c) { drawing.DrawUI(c); };
        hooks.event = [](const SDL_Event& e) { engine::EventSystem::HandleEvent(e); };

        engine::Scene& scene = app->GetScene();
        scene.CreateGameObject("App")->AddComponent<app::BattleClock>();
        built = app::BuildBattleScene(scene, app->Renderer());
        app->RunFrame();
        firstFrameDone = std::chrono::steady_clock::now();
    }

    ~BattleFixture()
    {
        drawing.Release();
        built = app::BattleScene{};
        app.reset();
        engine::ClassWide::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Loads the crowded level the way a level outside the list is loaded,
    // presses Start, and sends every player town on round the ring.
    void StartCrowdedBattle()
    {
        if (screens::TopLevelUI* top = screens::TopLevelUI::Instance()) {
            top->DisableUi();
        }
        sim::Game& game = sim::Game::Instance();
        sim::Game::SetState(sim::EGameState::GameCleanup);
        game.OnMapSizeLoad.Raise(engine::Vector2{8.0f, 4.5f});
        game.LoadLevelText(CrowdedLevel(), "Crowded");
        game.OnLevelStart.Raise();
        sim::Game::SetState(sim::EGameState::GameStart);
        built.gameUi->button_Start();
        for (int i = 0; i < kFlightFrames; ++i) {
            app->RunFrame();
        }
        const std::vector<int> ring = PlayerRing();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            sim::Town* from = game.Map().GetTownById(ring[i]);
            sim::Town* to = game.Map().GetTownById(ring[(i + 1) % ring.size()]);
            if (from != nullptr && to != nullptr) {
                sim::PlayerCommands::IssueOrder(*from, *to);
            }
        }
        for (int i = 0; i < kWarmFrames; ++i) {
            app->RunFrame();
        }
    }

    engine::Renderer2D& Renderer() { return drawing.RendererFor(app->Renderer()); }

    int FiguresOnScreen() const
    {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            return 0;
        }
        int count = 0;
        for (const pres::UnitModule* figure : app->GetScene().FindObjectsOfType<pres::UnitModule>()) {
            const engine::Vector3 p = camera->WorldToScreenPoint(figure->GetTransform().Position());
            if (p.x >= 0.0f && p.y >= 0.0f && p.x < kWidth && p.y < kHeight) {
                ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Application> app;
    engine::SceneDrawing drawing;
    app::BattleScene built;
    std::filesystem::path dataDir;
    std::chrono::steady_clock::time_point firstFrameDone;
};

void BM_BattleFrame(benchmark::State& state)
{
    BattleFixture fixture;
    fixture.StartCrowdedBattle();
    engine::Renderer2D& renderer = fixture.Renderer();
    std::vector<double> frameMs;
    std::int64_t drawCalls = 0;
    const std::uint64_t texturesBefore = renderer.Texts().TexturesCreated();
    std::int64_t figures = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fixture.app->RunFrame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls += renderer.DrawCallsLastFrame();
        figures += fixture.FiguresOnScreen();
    }
    const auto frames = static_cast<double>(frameMs.size());
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["textures_per_frame"] =
        static_cast<double>(renderer.Texts().TexturesCreated() - texturesBefore) / frames;
    state.counters["figures_on_screen"] = static_cast<double>(figures) / frames;
    state.counters["towns"] = static_cast<double>(sim::Game::Instance().Map().GetAllTownLikeEntities().size());
    // With the battle paused nothing on the screen changes: a frame then
    // must make no texture at all.
    sim::Game::Instance().PauseGame();
    for (int i = 0; i < 10; ++i) {
        fixture.app->RunFrame();
    }
    const std::uint64_t pausedBefore = renderer.Texts().TexturesCreated();
    constexpr int kPausedFrames = 60;
    for (int i = 0; i < kPausedFrames; ++i) {
        fixture.app->RunFrame();
    }
    state.counters["textures_per_paused_frame"] =
        static_cast<double>(renderer.Texts().TexturesCreated() - pausedBefore) / kPausedFrames;
    if (const char* shot = std::getenv("RS_BENCH_SCREENSHOT")) {
        fixture.app->SaveScreenshot(shot);
    }
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// From nothing to the first drawn frame of the battle scene (SDL, the output,
// the art atlases, the configuration, the scene's objects).
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        BattleFixture fixture;
        state.SetIterationTime(std::chrono::duration<double>(fixture.firstFrameDone - start).count());
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
