// Cost of one frame of the battle scene as the game runs it: an
// engine::Application at 1280 x 720 (headless with the software renderer
// unless RS_BENCH_RENDERER says otherwise, see below), the scene
// built by BuildBattleScene, and the engine's world and UI passes. The level
// is generated and loaded through Game::LoadLevelText: three bands of 2 x 12
// of the player's towns (72), each band one ring of roads (east along its
// upper row, down, west along its lower row, up), ordered round its ring with
// PlayerCommands::IssueOrder so every town sends its soldiers on to the next
// and the groups never stop marching; inside each ring stands an enemy keep
// with no road to it, so the level never ends (75 towns), and scenery
// over the rest of the field (see CrowdedScenery). The map size, and
// with it the battle camera's view, is made just big enough that every town
// fits the screen below the army status panel. Reports the median frame
// time, draw calls (`draw_calls` of the last pass, the UI's;
// `draw_calls_all_passes` of the frame), how often the cached ground was
// drawn again (0 while the camera rests) and how often the cached picture
// of ground, roads and road arrows was (the roads and arrows alone, over the
// kept ground, when only an arrow was laid or lifted) and text textures made per frame
// once warm (while the battle runs the changing soldier counts make new
// number labels; with the battle paused a frame must make none), the soldier
// figures on the screen
// (the mean and the least over the measured frames) and the least number of
// groups on the screen showing all nine figures; a second benchmark times
// start-up to the first drawn frame; a third the pause menu's blurred
// backdrop over that battle (screens::Overlay: the world drawn small without
// the UI layer, read back, blurred on the CPU, uploaded), the blur alone, and
// the frame that opens the menu against the frames that follow it.
//
// Why the figures stay up: a group shows min(soldiers, 9) figures, and
// friendly groups bound for the same town join when they come within 0.35
// of each other. Every town leaves with its garrison of 30 at the same
// moment, and each group is passed on at once at every town, so two groups
// one after the other on a ring stay as far apart as the first road the
// later one took. The towns stand 2.05 apart across and 2.4 down; a group
// sets out half a town size (0.5) from the centre on a road across and a
// whole one (1.0) on a road down or up, and arrives within 0.35 of the next
// centre, so it walks 1.2 across and 1.05 down or up. The 72 groups of 30
// or more therefore stay out of reach of one another (the least number of
// full groups on the screen stays 72); they alone make 648
// figures, and the one-soldier groups that town growth sends after them
// (one per town every 1.2 s) add some hundreds more, gathering into small
// groups or joining the big ones. (With towns 1.55 x 1.4 apart the way down
// a vertical road was 0.05: groups leaving there joined the one ahead, and
// the figures settled near 300.)
//
// Set RS_BENCH_SCREENSHOT=FILE.png to write the last measured frame (the
// battle running), RS_BENCH_PAUSE_SCREENSHOT=FILE.png for a frame of the
// pause menu over its backdrop.
//
// RS_BENCH_RENDERER picks the renderer: `software` (the default) is the
// headless run's, SDL's software renderer on an output surface; any other
// value names an SDL render driver (`opengl`, `opengles2`) and the frames go
// to a 1280 x 720 window on the display (Xvfb will do) drawn by that driver,
// without vsync or frame cap. The benchmark's label names the renderer used;
// a driver that cannot be had ends the run with an error.
#include "app/BattleClock.h"
#include "app/BattleSceneBuilder.h"
#include "engine/app/Application.h"
#include "engine/app/DrawContext.h"
#include "engine/app/RunOptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/core/MathTypes.h"
#include "engine/core/StoredSettings.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer2D.h"
#include "engine/rendering/SceneDrawing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "presentation/unit/UnitModule.h"
#include "presentation/unit/UnitObject.h"
#include "screens/GameUi.h"
#include "screens/Overlay.h"
#include "screens/TopLevelUI.h"
#include "simulation/Enums.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/Unit.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// Three bands of two rows of twelve of the player's towns; each band is one
// ring of roads. Every road is long enough that a group is well past the
// reach at which friendly groups join (0.35) before the next one leaves.
constexpr int kCols = 12;
constexpr int kBands = 3;
constexpr int kRows = 2 * kBands;
constexpr float kSpacingX = 2.05f;
constexpr float kSpacingY = 2.4f;
constexpr float kBandGap = 2.0f;
constexpr int kPopulation = 30;
// Room around the towns: the side and bottom margins keep the buildings
// whole, the top one also clears the stars above the top row and the army
// status panel and buttons drawn over the top of the screen.
constexpr float kSideMargin = 0.9f;
constexpr float kTopMargin = 2.3f;
constexpr float kBottomMargin = 0.8f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The start flight takes 1.5 s; then the groups spread out along the rings.
constexpr int kFlightFrames = 120;
constexpr int kWarmFrames = 600;

constexpr float kRowsHeight = kBands * kSpacingY + (kBands - 1) * kBandGap;

// The camera's half height: every town with its margins fits the screen.
constexpr float ViewHalfHeight()
{
    const float halfWidth = (kCols - 1) * kSpacingX / 2.0f + kSideMargin;
    const float halfHeight = (kRowsHeight + kTopMargin + kBottomMargin) / 2.0f;
    return std::max(halfHeight, halfWidth * kHeight / kWidth);
}
static_assert(ViewHalfHeight() + 0.15f <= 10.0f, "the battle camera zooms out at most to a half height of 10");

float RowY(int row)
{
    const float top = ViewHalfHeight() - kTopMargin;
    return top - static_cast<float>(row / 2) * (kSpacingY + kBandGap) - static_cast<float>(row % 2) * kSpacingY;
}

float ColX(int col)
{
    return (static_cast<float>(col) - (kCols - 1) / 2.0f) * kSpacingX;
}

int TownId(int col, int row)
{
    return 1 + row * kCols + col;
}

// One ring per band: east along its upper row, down, west along its lower row, up.
std::vector<std::vector<int>> Rings()
{
    std::vector<std::vector<int>> rings;
    for (int band = 0; band < kBands; ++band) {
        std::vector<int> ring;
        for (int col = 0; col < kCols; ++col) {
            ring.push_back(TownId(col, 2 * band));
        }
        for (int col = kCols - 1; col >= 0; --col) {
            ring.push_back(TownId(col, 2 * band + 1));
        }
        rings.push_back(ring);
    }
    return rings;
}

// Scenery over the whole field, more than any shipped level carries: a piece
// at every point of a grid one unit apart that is clear of the towns, the
// rows' roads, the rings' end roads and the keeps.
nlohmann::json CrowdedScenery()
{
    const char* kinds[] = {"Tree", "Pine", "Bush", "Rock", "LightTree", "FlowersYellow", "Rocks", "FlowersPink"};
    nlohmann::json pieces = nlohmann::json::array();
    const float half = ViewHalfHeight();
    const float halfWidth = half * kWidth / kHeight;
    int k = 0;
    for (float y = -half + 0.5f; y < half - 1.0f; y += 1.0f) {
        for (float x = -halfWidth + 0.5f; x < halfWidth; x += 1.0f) {
            bool clear = std::abs(x - ColX(0)) > 0.5f && std::abs(x - ColX(kCols - 1)) > 0.5f && std::abs(x) > 1.0f;
            for (int row = 0; row < kRows && clear; ++row) {
                clear = std::abs(y - RowY(row)) > 0.5f;
            }
            if (!clear) {
                continue;
            }
            pieces.push_back({{"sceneryName", kinds[k++ % 8]},
                              {"position", {{"x", std::lround(x * 1000)}, {"y", std::lround(y * 1000)}, {"z", 2000}}},
                              {"scale", {{"x", 1000}, {"y", 1000}}}});
        }
    }
    return pieces;
}

std::string CrowdedLevel()
{
    const int playerTowns = kCols * kRows;
    std::vector<std::vector<int>> attached(playerTowns + 1);
    for (const std::vector<int>& ring : Rings()) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int a = ring[i];
            const int b = ring[(i + 1) % ring.size()];
            attached[a].push_back(b);
            attached[b].push_back(a);
        }
    }
    nlohmann::json towns = nlohmann::json::array();
    auto addTown = [&](int id, const std::vector<int>& roads, int owner, sim::ETownUIPosition label, int population,
                       float x, float y) {
        towns.push_back({{"id", id},
                         {"attachedTownsIds", roads},
                         {"townUiPosition", static_cast<int>(label)},
                         {"owner", owner},
                         {"level", 1},
                         {"basePopulation", population},
                         {"position", {{"x", x}, {"y", y}}}});
    };
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int id = TownId(col, row);
            addTown(id, attached[id], 1, sim::ETownUIPosition::Top, kPopulation, ColX(col), RowY(row));
        }
    }
    // An enemy keep inside each ring, with no road to it: the enemy can
    // neither attack nor be reached, so the level never ends. It stands a
    // little below the middle, its count on its left, so that its stars and
    // label stay clear of the road above.
    for (int band = 0; band < kBands; ++band) {
        const float y = (RowY(2 * band) + RowY(2 * band + 1)) / 2.0f - 0.35f;
        addTown(playerTowns + 1 + band, {}, 2, sim::ETownUIPosition::Left, 10, 0.0f, y);
    }
    return nlohmann::json{{"towns", towns},
                          {"dungeons", nlohmann::json::array()},
                          {"bridges", nlohmann::json::array()},
                          {"narrowPassages", nlohmann::json::array()},
                          {"scenery", CrowdedScenery()},
                          {"baseCameraPosition", {{"x", 0.0}, {"y", 0.0}}}}
        .dump();
}

// The running game: the app loop, its drawing passes and the battle scene.
class BattleFixture {
public:
    BattleFixture()
    {
        const char* chosen = std::getenv("RS_BENCH_RENDERER");
        const std::string driver = chosen != nullptr && *chosen != '\0' ? chosen : "software";
        const bool windowed = driver != "software";
        if (windowed) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
            // Naming a driver turns SDL's command batching off unless asked
            // for; the game, which names none, batches.
            SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        } else {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::ClassWide::ResetAll();
        dataDir = std::filesystem::temp_directory_path() / ("rs-bench-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::StoredSettings::Open(dataDir / "settings.json");

        engine::RunOptions options;
        options.headless = !windowed;
        options.vsync = false;
        options.width = kWidth;
        options.height = kHeight;
        options.frameTime = 1.0f / 60.0f;
        app = std::make_unique<engine::Application>(options);
        if (!app->Init()) {
            throw std::runtime_error("start failed: " + app->Error());
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(app->Renderer(), &info) != 0) {
            throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
        }
        rendererName = info.name;
        if (windowed && rendererName != driver) {
            throw std::runtime_error("asked for the " + driver + " renderer, got " + rendererName);
        }
        if (app->OutputSize() != engine::Vector2Int{kWidth, kHeight}) {
            throw std::runtime_error("the output is not " + std::to_string(kWidth) + " x " + std::to_string(kHeight));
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
    void StartCrowdedBattle(int warmFrames = kWarmFrames)
    {
        if (screens::TopLevelUI* top = screens::TopLevelUI::Instance()) {
            top->DisableUi();
        }
        sim::Game& game = sim::Game::Instance();
        sim::Game::SetState(sim::EGameState::GameCleanup);
        const float half = ViewHalfHeight() + 0.15f;
        game.OnMapSizeLoad.Raise(engine::Vector2{half * kWidth / kHeight, half});
        game.LoadLevelText(CrowdedLevel(), "Crowded");
        game.OnLevelStart.Raise();
        sim::Game::SetState(sim::EGameState::GameStart);
        built.gameUi->button_Start();
        for (int i = 0; i < kFlightFrames; ++i) {
            app->RunFrame();
        }
        for (const std::vector<int>& ring : Rings()) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                sim::Town* from = game.Map().GetTownById(ring[i]);
                sim::Town* to = game.Map().GetTownById(ring[(i + 1) % ring.size()]);
                if (from != nullptr && to != nullptr) {
                    sim::PlayerCommands::IssueOrder(*from, *to);
                }
            }
        }
        for (int i = 0; i < warmFrames; ++i) {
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

    // Marching groups whose centre is on the screen and that show all nine figures.
    int FullGroupsOnScreen() const
    {
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            return 0;
        }
        int count = 0;
        for (const pres::UnitObject* group : app->GetScene().FindObjectsOfType<pres::UnitObject>()) {
            const sim::Unit* unit = group->Unit();
            if (unit == nullptr || !unit->Active() || unit->SoldierCount() < pres::UnitObject::MAX_MODULES) {
                continue;
            }
            const engine::Vector3 p = camera->WorldToScreenPoint(group->GetTransform().Position());
            if (p.x >= 0.0f && p.y >= 0.0f && p.x < kWidth && p.y < kHeight) {
                ++count;
            }
        }
        return count;
    }

    std::string rendererName;
    std::unique_ptr<engine::Application> app;
    engine::SceneDrawing drawing;
    app::BattleScene built;
    std::filesystem::path dataDir;
    std::chrono::steady_clock::time_point firstFrameDone;
};

void BM_BattleFrame(benchmark::State& state)
{
    std::unique_ptr<BattleFixture> made;
    try {
        made = std::make_unique<BattleFixture>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BattleFixture& fixture = *made;
    state.SetLabel(fixture.rendererName);
    fixture.StartCrowdedBattle();
    if (sim::Game::Paused() || sim::TimeEvents::speed <= 0.0f) {
        state.SkipWithError("the battle is not running");
        return;
    }
    engine::Renderer2D& renderer = fixture.Renderer();
    std::vector<double> frameMs;
    std::int64_t drawCalls = 0;
    const std::uint64_t texturesBefore = renderer.Texts().TexturesCreated();
    const std::uint64_t backdropsBefore = fixture.drawing.Backdrop().Redraws();
    const std::uint64_t groundsBefore = fixture.drawing.Backdrop().BaseRedraws();
    const std::uint64_t callsBefore = renderer.DrawCallsMade();
    std::int64_t figures = 0;
    int minFigures = std::numeric_limits<int>::max();
    int minFullGroups = std::numeric_limits<int>::max();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        fixture.app->RunFrame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        drawCalls += renderer.DrawCallsLastFrame();
        const int onScreen = fixture.FiguresOnScreen();
        figures += onScreen;
        minFigures = std::min(minFigures, onScreen);
        minFullGroups = std::min(minFullGroups, fixture.FullGroupsOnScreen());
    }
    const auto frames = static_cast<double>(frameMs.size());
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    state.counters["draw_calls_all_passes"] = static_cast<double>(renderer.DrawCallsMade() - callsBefore) / frames;
    state.counters["textures_per_frame"] =
        static_cast<double>(renderer.Texts().TexturesCreated() - texturesBefore) / frames;
    state.counters["ground_redraws_per_frame"] =
        static_cast<double>(fixture.drawing.Backdrop().BaseRedraws() - groundsBefore) / frames;
    state.counters["backdrop_redraws_per_frame"] =
        static_cast<double>(fixture.drawing.Backdrop().Redraws() - backdropsBefore) / frames;
    state.counters["figures_on_screen"] = static_cast<double>(figures) / frames;
    state.counters["min_figures_on_screen"] = minFigures;
    state.counters["min_full_groups_on_screen"] = minFullGroups;
    state.counters["towns"] = static_cast<double>(sim::Game::Instance().Map().GetAllTownLikeEntities().size());
    if (const char* shot = std::getenv("RS_BENCH_SCREENSHOT")) {
        fixture.app->SaveScreenshot(shot);
    }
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
double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The pause menu's backdrop over the crowded battle: one picture per
// iteration (what each opening of the menu costs), the blur alone, and whole
// frames with and without a picture taken.
void BM_PauseBackdrop(benchmark::State& state)
{
    std::unique_ptr<BattleFixture> made;
    try {
        made = std::make_unique<BattleFixture>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    BattleFixture& fixture = *made;
    state.SetLabel(fixture.rendererName);
    fixture.StartCrowdedBattle(120);
    screens::GameUi& gameUi = *fixture.built.gameUi;
    auto* overlay = gameUi.blurOverlay->GetComponent<screens::Overlay>();
    gameUi.OnButtonSettingsClicked();
    fixture.app->RunFrame();
    if (overlay == nullptr || overlay->PicturesTaken() != 1 || overlay->TempTexture() == nullptr) {
        state.SkipWithError("the pause menu took no picture");
        return;
    }
    if (const char* shot = std::getenv("RS_BENCH_PAUSE_SCREENSHOT")) {
        fixture.app->SaveScreenshot(shot);
    }
    engine::Renderer2D& renderer = fixture.Renderer();
    std::vector<double> pictureMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(overlay->RtImage(renderer, engine::Camera::Main(), kWidth, kHeight));
        pictureMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const engine::Image sharp = overlay->TempTexture()->Read();
    std::vector<double> blurMs;
    for (int i = 0; i < 30; ++i) {
        engine::Image picture = sharp;
        const auto start = std::chrono::steady_clock::now();
        overlay->ApplyBlur(picture);
        blurMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Frames with the battle running under the menu's open and close.
    std::vector<double> openingMs;
    std::vector<double> shownMs;
    const auto timedFrame = [&fixture](std::vector<double>& into) {
        const auto start = std::chrono::steady_clock::now();
        fixture.app->RunFrame();
        into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (int i = 0; i < 15; ++i) {
        gameUi.OnButtonResumeClicked();
        fixture.app->RunFrame();
        gameUi.OnButtonSettingsClicked();
        timedFrame(openingMs);
        timedFrame(shownMs);
    }
    state.counters["median_ms"] = Median(pictureMs);
    state.counters["blur_ms"] = Median(blurMs);
    state.counters["opening_frame_ms"] = Median(openingMs);
    state.counters["menu_frame_ms"] = Median(shownMs);
    state.counters["texture_width"] = overlay->TempTexture()->Width();
    state.counters["texture_height"] = overlay->TempTexture()->Height();
}
BENCHMARK(BM_PauseBackdrop)->Unit(benchmark::kMillisecond)->Iterations(50);

BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
