#include "app/GameSetup.h"

#include "app/AnalyticsStartup.h"
#include "app/BattleClock.h"
#include "app/BattleRecorder.h"
#include "app/BotPlayer.h"
#include "app/EditorSession.h"
#include "app/ReplayPlayer.h"
#include "app/ResumeOffer.h"
#include "app/SettingsAutoSave.h"
#include "app/StateDump.h"
#include "app/TuningPanel.h"
#include "app/audio/AudioSetup.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics_display/DebugPanelBinding.h"
#include "diagnostics_display/ErrorLogger.h"
#include "diagnostics_display/ShowFPS.h"
#include "editor/LevelDocument.h"
#include "editor/LevelEditor.h"
#include "editor/LevelEditorUI.h"
#include "editor/LevelLibrary.h"
#include "engine/app/Application.h"
#include "engine/app/DrawContext.h"
#include "engine/app/PageBridge.h"
#include "engine/app/RunOptions.h"
#include "engine/app/Time.h"
#include "engine/core/ClassWide.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/StoredSettings.h"
#include "engine/debugpanel/DebugOptionContainer.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/rendering/SceneDrawing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "input/camera/CameraControls.h"
#include "levelmap/MetamapUI.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/tutorial/TutorialContainer.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/Player.h"
#include "simulation/PlayerCommands.h"
#include "simulation/TimeEvents.h"
#include "simulation/config/MapSave.h"
#include "simulation/sim_tools/ReplayFile.h"
#include "simulation/sim_tools/ReplayPlayback.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace app {

namespace {

constexpr int HUD_FONT_SIZE = 18;

// When the program's main began; the first frame is timed from here.
const auto g_ProgramStart = std::chrono::steady_clock::now();

bool TakeSwitch(std::vector<std::string>& args, const std::string& name)
{
    bool found = false;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i].rfind(name + "=", 0) == 0) {
            throw engine::UsageError(name + " takes no value");
        }
        if (args[i] != name) {
            ++i;
            continue;
        }
        found = true;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return found;
}

// Takes every "NAME VALUE" and "NAME=VALUE" out of the arguments and answers
// the last value, or empty when the flag is absent. The value is the next
// argument unless that is a flag ("--dump-state --bot" must not write a file
// named "--bot"); a flag without one fails with engine::UsageError saying
// that it needs `what`.
std::string TakeValueFlag(std::vector<std::string>& args, const std::string& name, const std::string& what)
{
    std::string value;
    for (std::size_t i = 0; i < args.size();) {
        std::size_t taken = 1;
        if (args[i].rfind(name + "=", 0) == 0) {
            value = args[i].substr(name.size() + 1);
        } else if (args[i] == name) {
            const bool has = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
            value = has ? args[i + 1] : std::string();
            taken = has ? 2 : 1;
        } else {
            ++i;
            continue;
        }
        if (value.empty()) {
            throw engine::UsageError(name + " needs " + what);
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return value;
}

} // namespace

std::string GameSetup::TakeDumpStateFlag(std::vector<std::string>& args)
{
    const std::string path = TakeValueFlag(args, "--dump-state", "a file");
    if (!path.empty()) {
        // Found out now rather than after the whole run.
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
            throw engine::UsageError("--dump-state: the folder \"" + parent.string() + "\" does not exist");
        }
    }
    return path;
}

bool GameSetup::TakeBotFlag(std::vector<std::string>& args)
{
    bool found = false;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i].rfind("--bot=", 0) == 0) {
            throw engine::UsageError("--bot takes no value");
        }
        if (args[i] != "--bot") {
            ++i;
            continue;
        }
        found = true;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return found;
}

bool GameSetup::TakeTimeStartupFlag(std::vector<std::string>& args)
{
    return TakeSwitch(args, "--time-startup");
}

EditorRequest GameSetup::TakeEditorFlag(std::vector<std::string>& args)
{
    EditorRequest request;
    for (std::size_t i = 0; i < args.size();) {
        std::size_t taken = 1;
        if (args[i].rfind("--editor=", 0) == 0) {
            request.level = args[i].substr(std::string("--editor=").size());
        } else if (args[i] == "--editor") {
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                request.level = args[i + 1];
                taken = 2;
            }
        } else {
            ++i;
            continue;
        }
        request.open = true;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return request;
}

std::string GameSetup::TakeLevelsDirFlag(std::vector<std::string>& args)
{
    return TakeValueFlag(args, "--levels-dir", "a folder");
}

std::filesystem::path GameSetup::EditorLevelFile(const std::string& level)
{
    if (level.empty()) {
        return {};
    }
    const editor::LevelLibrary library = editor::LevelLibrary::Default();
    if (level.find_first_not_of("0123456789") == std::string::npos && level.size() < 6) {
        const int index = std::stoi(level);
        if (index < sim::Configs::GetLevelCount()) {
            if (const auto entry = library.Find(sim::Configs::GetLevel(index).name)) {
                return entry->file;
            }
        }
    }
    if (const auto entry = library.Find(level)) {
        return entry->file;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(level, ec)) {
        return level;
    }
    return {};
}

bool GameSetup::TakeResumeFlag(std::vector<std::string>& args)
{
    return TakeSwitch(args, "--resume");
}

std::string GameSetup::TakeReplayFlag(std::vector<std::string>& args)
{
    return TakeValueFlag(args, "--replay", "a file");
}

GameSetup::ESkipIntro GameSetup::TakeSkipIntroFlag(std::vector<std::string>& args)
{
    const std::string flag = "--skip-intro";
    ESkipIntro skip = ESkipIntro::None;
    for (std::size_t i = 0; i < args.size();) {
        std::size_t taken = 1;
        std::string value;
        if (args[i].rfind(flag + "=", 0) == 0) {
            value = args[i].substr(flag.size() + 1);
        } else if (args[i] != flag) {
            ++i;
            continue;
        } else if (i + 1 < args.size() && (args[i + 1] == "start" || args[i + 1] == "battle")) {
            value = args[i + 1];
            taken = 2;
        }
        if (value.empty() || value == "start") {
            skip = ESkipIntro::StartScreen;
        } else if (value == "battle") {
            skip = ESkipIntro::Battle;
        } else {
            throw engine::UsageError(flag + ": '" + value + "' is neither start nor battle");
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return skip;
}

int GameSetup::Main(int argc, const char* const* argv)
{
    // Pictures and sounds are decoded into large blocks that live a short
    // while (until uploaded, or while read). glibc would raise its mmap
    // threshold after the first such block was freed and serve the later
    // ones from arenas that keep the memory; a fixed threshold hands every
    // block of 1 MiB and more back to the system when it is freed. (A C
    // library without the knob, as in a browser, has no such arenas.)
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::vector<std::string> args(argv, argv + argc);
    std::string dumpState;
    bool bot = false;
    ESkipIntro skipIntro = ESkipIntro::None;
    bool timeStartup = false;
    EditorRequest editorRequest;
    std::string replay;
    bool resume = false;
    try {
        std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
        dumpState = TakeDumpStateFlag(rest);
        bot = TakeBotFlag(rest);
        skipIntro = TakeSkipIntroFlag(rest);
        timeStartup = TakeTimeStartupFlag(rest);
        editorRequest = TakeEditorFlag(rest);
        const std::string levelsDir = TakeLevelsDirFlag(rest);
        editor::LevelLibrary::SetLevelsDir(levelsDir);
        replay = TakeReplayFlag(rest);
        resume = TakeResumeFlag(rest);
        rest.insert(rest.begin(), args.empty() ? std::string("roadsiege") : args.front());
        args = std::move(rest);
    } catch (const engine::UsageError& e) {
        const std::string program = args.empty() ? std::string("roadsiege") : args.front();
        std::cerr << program << ": " << e.what() << "\n" << engine::RunOptions::Usage(program);
        return 2;
    }
    std::vector<const char*> argvLeft;
    for (const std::string& a : args) {
        argvLeft.push_back(a.c_str());
    }
    // Outlives the Application: its shutdown hook lets go of what borrows the
    // renderer before the Application takes the renderer down.
    std::unique_ptr<GameSetup> setup;
    const int code = engine::Application::Main(
        static_cast<int>(argvLeft.size()), argvLeft.data(),
        [&setup, &dumpState, &replay, bot, skipIntro, timeStartup, resume, &editorRequest](engine::Application& app) {
            setup = std::make_unique<GameSetup>(app, dumpState, bot, skipIntro, timeStartup, editorRequest);
            setup->SetReplayFile(replay);
            setup->SetResume(resume);
        });
    // A state dump that could not be written fails the run, as a screenshot does.
    const bool dumpFailed = setup && setup->DumpFailed();
    setup.reset();
    // Class-wide objects hold subscriptions to each other's events (the game's
    // map, the statistics), and the program's exit would free them in an order
    // of its own, ending subscriptions to events already gone. The settings
    // are saved by now; take the class-wide state down in one ordered step.
    engine::ClassWide::ResetAll();
    return code == 0 && dumpFailed ? 1 : code;
}

GameSetup::GameSetup(engine::Application& app, std::string dumpStatePath, bool bot, ESkipIntro skipIntro,
                     bool timeStartup, EditorRequest editor)
    : m_App(app), m_EditorRequest(std::move(editor)), m_DumpStatePath(std::move(dumpStatePath)), m_Bot(bot),
      m_SkipIntro(skipIntro), m_TimeStartup(timeStartup)
{
    auto& hooks = app.GetHooks();
    hooks.start = [this](engine::Application&) { Start(); };
    hooks.drawUI = [this](const engine::DrawContext& context) { DrawUI(context); };
    hooks.event = [this](const SDL_Event& event) { OnEvent(event); };
    hooks.shutdown = [this](engine::Application&) { Shutdown(); };
    // The engine's world and UI passes run first; the hooks above draw over them.
    engine::SceneDrawing::Install(app);
}

GameSetup::~GameSetup()
{
    Shutdown();
}

int GameSetup::ChooseLevel(int requested)
{
    const int count = sim::Configs::GetLevelCount();
    int level = requested;
    if (level < 0) {
        const int highest = sim::Game::Instance().Player().HighestLevelBeaten();
        level = highest + 1 < count ? highest + 1 : highest;
        if (level < 0) {
            level = 0;
        }
    }
    if (level >= count) {
        throw engine::IndexOutOfRangeError("there is no level " + std::to_string(level) + " (the level list has " +
                                           std::to_string(count) + ")");
    }
    return level;
}

void GameSetup::Start()
{
    try {
        StartAnalytics();
        engine::StoredSettings::Open(engine::StoredSettings::DefaultFile());
        engine::Log::Info(std::string("Roadsiege starting (") + (m_App.Headless() ? "headless" : "windowed") +
                          "), settings in " + engine::StoredSettings::Instance().File().string() + ", resources in " +
                          engine::Paths::ResourceRoot().string());
        SDL_Window* window = m_App.GetWindow() != nullptr ? m_App.GetWindow()->Handle() : nullptr;
        m_Panel = std::make_unique<engine::DebugPanel>(m_App.Renderer(), window);
        m_Binding = std::make_unique<diag::DebugPanelBinding>(*m_Panel);
        Varnel::Debug::DebugManager::Instance();
        // Atlases are decoded when first drawn; with a window a worker decodes
        // them ahead. Headless runs decode only what they draw, on the main
        // thread, so their frames and their memory never depend on a thread.
        engine::TextureAtlas::SetDecode(m_App.Headless() ? engine::ETextureDecode::OnFirstUse
                                                         : engine::ETextureDecode::Worker);
        BuildScene();
        // A web page (and its tests) reads the game's state as the
        // --dump-state file holds it.
        engine::PageBridge::SetStateQuery([this] {
            return m_Scene.gameUi != nullptr ? StateDump::Collect(m_Scene, m_Result).dump() : std::string("{}");
        });
        if (!m_ReplayFile.empty()) {
            // A replay that cannot be used ends the start-up with its reason;
            // nothing was changed.
            sim::BattleRecord record = sim::ReplayFile::Read(m_ReplayFile);
            sim::ReplayFile::CheckLevel(record, m_ReplayFile);
            StartReplay(std::move(record));
        } else {
            // Read before a level loads: a new level's record takes the
            // left battle's place.
            std::optional<sim::BattleRecord> left = CheckLeftBattle();
            StartLevel();
            if (left) {
                Resume(std::move(*left));
            }
        }
    } catch (...) {
        // The loop does not shut down after a failed start; do it here so
        // nothing outlives the renderer it borrows.
        Shutdown();
        throw;
    }
}

void GameSetup::StartAnalytics()
{
    // The very first object: what the start-up logs (a damaged settings file)
    // is forwarded, and the first level's events find the back ends started.
    engine::GameObject* object = m_App.GetScene().CreateGameObject("Analytics");
    object->SetActive(false);
    m_Analytics = object->AddComponent<AnalyticsStartup>();
    m_Analytics->attribution = {"roadsiege-production", "roadsiege-sandbox",
                                analytics::AttributionService::EEnvironment::Production, 7};
    object->SetActive(true);
}

void GameSetup::BuildScene()
{
    engine::Scene& scene = m_App.GetScene();
    engine::GameObject* root = scene.CreateGameObject("App");
    auto* autoSave = root->AddComponent<SettingsAutoSave>();
    auto* clock = root->AddComponent<BattleClock>();
    m_Recorder = root->AddComponent<BattleRecorder>();
    m_Recorder->folder = engine::StoredSettings::Instance().File().parent_path();
    clock->recorder = m_Recorder;
    m_SessionSeed = engine::Random::BattleSeed();
    if (m_Bot) {
        const std::uint64_t seed = m_App.Options().seed.value_or(0);
        m_BotPlayer = root->AddComponent<BotPlayer>();
        m_BotPlayer->seed = seed;
        m_BotPlayer->recorder = m_Recorder;
        engine::Log::Info("The bot plays the player's side (seed " + std::to_string(seed) + ")");
    }

    // Sound first: the game controller plays the start-up music when it wakes.
    m_Audio = AudioSetup::Install(m_App, scene);

    sim::Game& game = sim::Game::Instance();
    m_Subscriptions.emplace_back(game.OnLevelStart, game.OnLevelStart.Subscribe([this] { OnLevelStart(); }));
    m_Subscriptions.emplace_back(game.OnLevelEnd, game.OnLevelEnd.Subscribe([this](sim::LevelEndInfo info) {
        m_Result = info.victory ? "victory" : "defeat";
    }));
    m_Scene = BuildBattleScene(scene, m_App.Renderer());
    m_Editor = BuildEditorScene(scene, m_Scene);
    m_Editor.session->editorScene = &m_Editor;
    autoSave->notice = m_Scene.saveNotice;
    clock->replay = m_Scene.replay;
    m_Scene.replay->onFinished = [this] { engine::Random::SetBattleSeed(m_SessionSeed); };
    // A battle given up for the map is not offered again at the next start;
    // the map's Play goes on with it, still recorded.
    m_Subscriptions.emplace_back(m_Scene.gameUi->OnLeftBattle,
                                 m_Scene.gameUi->OnLeftBattle.Subscribe([this] { m_Recorder->Leave(); }));
    m_Subscriptions.emplace_back(m_Scene.endScreen->EndScreenReplayClicked,
                                 m_Scene.endScreen->EndScreenReplayClicked.Subscribe([this] { ReplayLastBattle(); }));
    if (m_Bot || m_SkipIntro == ESkipIntro::Battle) {
        // The bot plays on its own: it reads no tutorial, which would keep
        // the battle paused for good; and --skip-intro=battle goes straight
        // into play. Subscribed after the tutorial, so the pages have shown
        // (and paused the battle) when they are closed, whenever the battle
        // starts: the start flight may end a frame later than it began.
        m_Subscriptions.emplace_back(game.OnGameStateChanged,
                                     game.OnGameStateChanged.Subscribe([this](sim::EGameState state) {
                                         if (state == sim::EGameState::GameProgress && m_Scene.tutorial != nullptr &&
                                             m_Scene.gameUi->State() == screens::GameUi::EGameUIState::Tutorial) {
                                             m_Scene.tutorial->Finish();
                                         }
                                     }));
    }
    m_Scene.metamap->quitAction = [this] { m_App.RequestQuit(); };

    // Built inactive so the labels are set before the components wake. The
    // error panel and its clear button are the battle scene's.
    engine::GameObject* diagnostics = scene.CreateGameObject("Diagnostics");
    diagnostics->SetActive(false);
    engine::GameObject* fpsLabel = scene.CreateGameObject("FpsText", diagnostics);
    m_Errors = diagnostics->AddComponent<diag::ErrorLogger>();
    m_Errors->text = m_Scene.errorLabel;
    m_Errors->clearButton = m_Scene.errorClearButton;
    m_Fps = diagnostics->AddComponent<diag::ShowFPS>();
    m_Fps->text = fpsLabel;
    diagnostics->SetActive(true);

    // The tester's balance sliders, shown and hidden from the debug panel.
    m_Tuning = std::make_unique<engine::DebugOptionContainer>("Tuning");
    m_Tuning->AddBool(
        "Tuning sliders", [this] { return m_Scene.tuning != nullptr && m_Scene.tuning->Visible(); },
        [this](bool visible) {
            if (m_Scene.tuning != nullptr) {
                m_Scene.tuning->Show(visible);
            }
        },
        "Tuning");
    m_Panel->AddOptionContainer(m_Tuning.get());
}

void GameSetup::StartLevel()
{
    if (m_EditorRequest.open) {
        // The editor instead of the splash and the map.
        m_Scene.topLevelUi->DisableUi();
        m_Editor.session->Enter();
        const std::filesystem::path file = EditorLevelFile(m_EditorRequest.level);
        if (!file.empty()) {
            m_Editor.ui->LoadFile(file);
        } else if (!m_EditorRequest.level.empty()) {
            m_Editor.levelEditor->OpenDocument(
                editor::LevelDocument::New(m_EditorRequest.level, sim::Configs::MapSize().Value()));
        } else {
            m_Editor.levelEditor->OpenDocument(editor::LevelDocument::New("NewLevel", {8.0f, 4.5f}));
        }
        m_Editor.session->Enter();
        engine::Log::Info("The level editor is open (" + m_Editor.levelEditor->Document().Name() + ")");
        return;
    }
    // Without --level the map's Play or a marker chooses the level.
    if (m_App.Options().level >= 0) {
        sim::Game::Instance().LoadMap(ChooseLevel(m_App.Options().level));
    }
    if (m_SkipIntro != ESkipIntro::None) {
        SkipIntro();
    }
}

void GameSetup::SkipIntro()
{
    m_Scene.topLevelUi->DisableUi();
    // The level comes from --level, else from the map's Play as a player
    // would press it; the versus card, if any, ends at once.
    if (m_App.Options().level < 0) {
        m_Scene.metamap->button_Play();
    }
    m_Scene.metamap->FinishVsScreen();
    if (m_SkipIntro == ESkipIntro::Battle) {
        EnterBattle();
    }
}

void GameSetup::EnterBattle()
{
    m_Scene.topLevelUi->DisableUi();
    m_Scene.metamap->FinishVsScreen();
    m_Scene.gameUi->button_Start();
    // The Start button began the flight to the start position; a flight
    // of no time puts the camera there and resumes the battle now.
    m_Scene.cameraControls->StopAllRoutines();
    m_Scene.cameraControls->MoveCameraToStartLocation(0.0f);
    // Straight into play: the level's tutorial pages are passed over.
    if (m_Scene.tutorial != nullptr && m_Scene.gameUi->State() == screens::GameUi::EGameUIState::Tutorial) {
        m_Scene.tutorial->Finish();
    }
}

void GameSetup::StartReplay(sim::BattleRecord record)
{
    m_Scene.replay->Stop();
    m_Recorder->Stop(false);
    engine::Log::Info("Replay of level " + std::to_string(record.level) + " (" + record.levelName + "), " +
                      std::to_string(record.StepCount()) + " steps");
    // The record's seed for its level; the session's comes back at the end.
    engine::Random::SetBattleSeed(record.seed);
    const int level = record.level;
    m_LoadingRecord = true;
    sim::Game::Instance().LoadMap(level, false); // watched again, not won again
    EnterBattle();
    m_LoadingRecord = false;
    m_Watched = record;
    m_Scene.replay->Begin(std::move(record));
}

void GameSetup::ReplayLastBattle()
{
    if (m_Watched) {
        StartReplay(*m_Watched);
        return;
    }
    if (!sim::Game::Instance().PlayingListedLevel()) {
        engine::Log::Info("No replay: the level played is not in the level list");
        return;
    }
    const int level = sim::Game::Level();
    const std::filesystem::path file = m_Recorder->ReplayFile(level);
    try {
        sim::BattleRecord record = sim::ReplayFile::Read(file);
        sim::ReplayFile::CheckLevel(record, file.string());
        StartReplay(std::move(record));
    } catch (const engine::DataError& e) {
        engine::Log::Error(std::string("No replay: ") + e.what());
    }
}

void GameSetup::Resume(sim::BattleRecord record)
{
    m_Scene.replay->Stop();
    m_Recorder->Stop(false);
    m_Watched.reset();
    engine::Random::SetBattleSeed(record.seed);
    m_LoadingRecord = true;
    sim::Game::Instance().LoadMap(record.level);
    EnterBattle();
    m_LoadingRecord = false;
    engine::Random::SetBattleSeed(m_SessionSeed);
    // Headless and fast: the recorded steps now, in this frame, with the bot
    // (when it plays on) looking again as it did, so it goes on as it was.
    sim::ReplayPlayback playback(record);
    if (record.bot && m_BotPlayer != nullptr) {
        playback.botStep = [bot = m_BotPlayer] { bot->StepBot(); };
    }
    while (!playback.Done()) {
        try {
            playback.Step();
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what(), "GameSetup::Resume");
        }
    }
    engine::Log::Info("Battle of level " + std::to_string(record.level) + " continued at level time " +
                      std::to_string(sim::TimeEvents::LevelTime()) + " s after " + std::to_string(playback.Position()) +
                      " steps");
    m_Recorder->Continue(std::move(record));
}

void GameSetup::SetAsideLeftBattle(const std::string& why)
{
    const std::filesystem::path file = m_Recorder->InProgressFile();
    std::filesystem::path aside = file;
    aside += ".unusable";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    const std::string message = "The battle left at the last exit cannot be continued: " + why;
    engine::Log::Warning(message + (ec ? std::string(" (the record stays where it was)")
                                       : "; its record was moved to " + aside.string()));
    m_Scene.resumeOffer->Tell(
        "The battle left last time\ncannot be continued: its record\nis damaged or its level has changed.");
}

std::optional<sim::BattleRecord> GameSetup::CheckLeftBattle()
{
    const std::filesystem::path file = m_Recorder->InProgressFile();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    sim::BattleRecord record;
    try {
        record = sim::ReplayFile::Read(file);
        sim::ReplayFile::CheckLevel(record, file.string());
        if (record.Finished() || record.StepCount() == 0) {
            throw engine::DataError(file.string() + ": the battle is not one left in the middle");
        }
    } catch (const engine::DataError& e) {
        SetAsideLeftBattle(e.what());
        return std::nullopt;
    }
    if (m_ResumeAtStart) {
        return record;
    }
    double seconds = 0.0;
    for (const sim::RecordedSteps& run : record.steps) {
        seconds += static_cast<double>(run.frameTime) * run.speed * static_cast<double>(run.count);
    }
    const int whole = static_cast<int>(seconds);
    const std::string clock =
        std::to_string(whole / 60) + ":" + (whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
    auto shared = std::make_shared<sim::BattleRecord>(std::move(record));
    m_Scene.resumeOffer->onContinue = [this, shared] { Resume(*shared); };
    m_Scene.resumeOffer->onDiscard = [this] { m_Recorder->Stop(true); };
    m_Scene.resumeOffer->Offer("A battle was left in the middle:\nlevel " + std::to_string(shared->level + 1) + " at " +
                               clock + ".\nContinue it?");
    return std::nullopt;
}

void GameSetup::OnLevelStart()
{
    m_Result = "running";
    if (!m_LoadingRecord) {
        // A new battle: a replay that played gives way, and recording begins.
        if (m_Scene.replay->Playing()) {
            m_Scene.replay->Stop();
            engine::Random::SetBattleSeed(m_SessionSeed);
        }
        // While the offer to continue a left battle stands, its record stays
        // until this battle has a step to write over it.
        m_Recorder->Stop(!m_Scene.resumeOffer->Offering());
        m_Watched.reset();
        // A level played from its own text (the editor's) is not recorded:
        // its replay and its record in progress would be kept under the
        // number of the campaign level played last.
        if (sim::Game::Instance().PlayingListedLevel()) {
            m_Recorder->Begin(m_Bot, m_App.Options().seed.value_or(0));
        }
    }
    sim::Game& game = sim::Game::Instance();
    const sim::MapSave* save = game.CurrentMapSave();
    engine::Log::Info("Level " + std::to_string(sim::Game::Level()) + " (" +
                      (save != nullptr ? save->name : std::string("?")) + ") loaded with " +
                      std::to_string(game.Map().GetAllTownLikeEntities().size()) + " towns");
}

void GameSetup::DumpState()
{
    if (m_DumpStatePath.empty() || m_Dumped || m_Scene.gameUi == nullptr) {
        return;
    }
    m_Dumped = true;
    try {
        StateDump::Write(m_DumpStatePath, m_Scene, m_Result);
        engine::Log::Info("State written to " + m_DumpStatePath);
    } catch (const std::exception& e) {
        m_DumpFailed = true;
        std::cerr << "roadsiege: " << e.what() << "\n";
    }
}

void GameSetup::Shutdown()
{
    DumpState();
    if (m_Recorder != nullptr) {
        m_Recorder->Flush();
        m_Recorder = nullptr;
    }
    m_BotPlayer = nullptr;
    engine::PageBridge::SetStateQuery(nullptr);
    m_Subscriptions.clear();
    SettingsAutoSave::Flush();
    m_Binding.reset();
    if (m_Panel && m_Tuning) {
        m_Panel->RemoveOptionContainer(m_Tuning.get());
    }
    m_Tuning.reset();
    m_Panel.reset();
    m_Renderer.reset();
    m_Font.reset();
    m_Fps = nullptr;
    m_Errors = nullptr;
    m_Analytics = nullptr;
    // The scene goes with the Application; nothing may reach it after this.
    m_Scene = BattleScene{};
}

void GameSetup::OnEvent(const SDL_Event& event)
{
    if (m_Analytics != nullptr &&
        (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_DIDENTERFOREGROUND)) {
        m_Analytics->OnApplicationPause(event.type == SDL_APP_WILLENTERBACKGROUND);
    }
    // A phone may end a suspended app without a word: the battle's record
    // goes to disk as it leaves the screen.
    if ((event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING) && m_Recorder != nullptr) {
        m_Recorder->Flush();
    }
    if (m_Panel) {
        m_Panel->ProcessEvent(event);
    }
}

void GameSetup::DrawUI(const engine::DrawContext& context)
{
    if (context.renderer == nullptr || context.width <= 0 || context.height <= 0) {
        return;
    }
    if (!m_Renderer || m_Renderer->Sdl() != context.renderer) {
        m_Renderer = std::make_unique<engine::Renderer2D>(context.renderer);
    }
    if (!m_Font && !m_FontFailed) {
        try {
            m_Font = std::make_unique<engine::Font>(engine::Font::OpenDefault(HUD_FONT_SIZE));
        } catch (const std::exception& e) {
            m_FontFailed = true;
            engine::Log::Warning(std::string("HUD text is off: ") + e.what());
        }
    }
    if (m_Font) {
        m_Renderer->BeginFrame(engine::OrthoView{{0.0f, 0.0f}, 5.0f, context.width, context.height});
        DrawDiagnostics(context);
        m_Renderer->EndFrame();
    }
    if (m_Panel) {
        m_Panel->NewFrame(engine::Time::UnscaledDeltaTime());
        m_Panel->Render();
    }
    if (m_TimeStartup && !m_FirstFrameDrawn) {
        // The last drawing of the frame; only the present follows.
        const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - g_ProgramStart;
        std::printf("First frame drawn %.1f ms after the start\n", since.count());
        std::fflush(stdout);
    }
    m_FirstFrameDrawn = true;
}

void GameSetup::DrawDiagnostics(const engine::DrawContext& context)
{
    if (m_Fps != nullptr && m_Fps->LabelVisible() && !m_Fps->Text().empty()) {
        engine::TextStyle style;
        style.horizontal = engine::EHorizontalAlign::Right;
        style.outlineWidth = 1;
        m_Renderer->DrawText(m_Fps->Text(), *m_Font, {static_cast<float>(context.width) - 12.0f, 10.0f}, style);
    }
}

} // namespace app
