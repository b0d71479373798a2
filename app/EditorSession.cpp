/*
 * Moves the program between editing a level and playing it in the battle scene, and times the
 * level with a bot to propose star times. Enter shows the editor and hides the battle; Play checks
 * the document, hides the editor and starts the level in the shared sim::Game; ReturnToEditor
 * takes that level down and goes through Enter again. m_Playing ties these together: Play sets it
 * once the level has started, and Update watches for the level map only while it is set. Check
 * runs battle-sim once per seed and leaves its proposal in m_Proposed, which UseProposedStars
 * copies into the document.
 */
#include "app/EditorSession.h"

#include "app/BattleSceneBuilder.h"
#include "app/EditorSceneBuilder.h"
#include "editor/LevelEditor.h"
#include "editor/LevelEditorUI.h"
#include "editor/PlayerInputsEditor.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "input/camera/CameraControls.h"
#include "input/commands/PlayerInputs.h"
#include "levelmap/MetamapUI.h"
#include "presentation/terrain/GroundMesh.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "simulation/AIManager.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/LevelCheck.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/config/SharedVector2.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

namespace {

void Show(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Wraps a string for the shell. A quote inside closes the quoted part, adds an escaped quote and
// opens a new part, so it's becomes 'it'\''s'.
std::string Quote(const std::string& s)
{
    std::string quoted = "'";
    for (char c : s) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string Seconds(float t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(t));
    return text;
}

} // namespace

// The two directions differ: showing turns on only the input and the camera controls, while hiding
// also puts away the screens and the ground. Play turns the game UI on itself.
void EditorSession::ShowBattle(bool shown)
{
    if (battle == nullptr) {
        return;
    }
    if (battle->playerInputs != nullptr) {
        battle->playerInputs->GetGameObject().SetActive(shown);
    }
    if (battle->cameraControls != nullptr) {
        battle->cameraControls->SetEnabled(shown);
    }
    if (!shown) {
        if (battle->gameUi != nullptr) {
            battle->gameUi->GetGameObject().SetActive(false);
        }
        if (battle->metamap != nullptr) {
            battle->metamap->GetGameObject().SetActive(false);
        }
        // The army panels sit beside the battle's screens, not under them:
        // left by the Editor button in the middle of a battle they would stay.
        if (battle->status != nullptr) {
            battle->status->Show(false);
        }
        if (battle->views.ground != nullptr && battle->views.ground->MeshObject() != nullptr) {
            battle->views.ground->MeshObject()->SetActive(false);
        }
    }
}

void EditorSession::Enter()
{
    if (editorScene == nullptr) {
        return;
    }
    m_Editing = true;
    m_Playing = false;
    if (battle != nullptr && battle->topLevelUi != nullptr) {
        battle->topLevelUi->DisableUi();
    }
    ShowBattle(false);
    Show(backButton, false);
    Show(editorScene->root, true);
    Show(editorScene->canvas, true);
    editor::LevelEditor& core = *editorScene->levelEditor;
    // The map size is a shared setting, so the document's size goes in before the ground is
    // rebuilt and the camera framed.
    sim::Configs::MapSize().SetValue(core.Document().MapSize());
    core.RebuildGround();
    editorScene->input->FrameMap();
    editorScene->ui->RefreshStatus();
}

// Whatever can refuse the level runs first, while the editor is still on screen, so a refusal
// shows a message, returns false and leaves the running game alone.
bool EditorSession::Play()
{
    if (editorScene == nullptr || battle == nullptr) {
        return false;
    }
    editor::LevelEditor& core = *editorScene->levelEditor;
    editor::LevelEditorUI& ui = *editorScene->ui;
    const editor::LevelDocument& document = core.Document();
    const std::string text = core.LevelText();
    try {
        sim::CheckLevelCanBeBuilt(text, document.Name());
        bool player = false;
        for (const auto& t : core.Map().Towns()) {
            player = player || t->owner == sim::ERace::Nyan;
        }
        // Thrown here to reach the catch below, so a missing player town is reported like any
        // other level error.
        if (!player) {
            throw engine::DataError("the player owns no town");
        }
        m_PlaySave = sim::MapSave::FromJson(nlohmann::json::parse(document.AssetText(editor::LevelDocument::Now())),
                                            document.Name());
    } catch (const std::exception& e) {
        ui.ShowMessage(std::string("Cannot play: ") + e.what());
        return false;
    }
    m_PlaySave->name = document.Name();
    // The level is played from the same text that passed CheckLevelCanBeBuilt above.
    m_PlaySave->jsonString = text;
    m_PlaySave->mapSize = sim::Configs::MapSize().Value();

    core.CommitEdit();
    core.SuspendViews();
    Show(editorScene->root, false);
    Show(editorScene->canvas, false);
    ShowBattle(true);
    if (battle->gameUi != nullptr) {
        battle->gameUi->GetGameObject().SetActive(true);
    }
    // The steps of Game::LoadMap for a level outside the level list.
    sim::Game& game = sim::Game::Instance();
    if (sim::Game::State() != sim::EGameState::GameCleanup) {
        game.OnLevelInterrupted.Raise();
    }
    sim::Game::SetState(sim::EGameState::GameCleanup);
    // The game gets a plain pointer while m_PlaySave keeps ownership, so the save has to stay
    // alive until ReturnToEditor sets the game's pointer to null.
    game.SetCurrentMapSave(m_PlaySave.get());
    game.OnMapSizeLoad.Raise(m_PlaySave->mapSize);
    game.LoadLevelText(m_PlaySave->jsonString, m_PlaySave->name);
    game.OnLevelStart.Raise();
    sim::Game::SetState(sim::EGameState::GameStart);
    engine::Log::Info("Playing the edited level " + m_PlaySave->name);
    m_Playing = true;
    Show(backButton, true);
    return true;
}

void EditorSession::ReturnToEditor()
{
    // The flag is tested and cleared before the teardown, so a second call returns at once.
    if (!m_Playing) {
        return;
    }
    m_Playing = false;
    // The start flight may still be under way; its end would resume a game
    // that is gone.
    if (battle != nullptr && battle->cameraControls != nullptr) {
        battle->cameraControls->StopAllRoutines();
    }
    sim::Game& game = sim::Game::Instance();
    if (sim::Game::State() != sim::EGameState::GameCleanup) {
        game.OnLevelInterrupted.Raise();
    }
    sim::Game::SetState(sim::EGameState::GameCleanup);
    game.PauseGame();
    // The level goes without an end: the computer factions losing their towns
    // must not count as the player's win.
    game.Map().Reset();
    // Scheduled events go too, so that none fires for the level just removed.
    sim::TimeEvents::ClearAllEvents();
    game.AiManager().Reset();
    game.SetCurrentMapSave(nullptr);
    Enter();
    // Pairs with SuspendViews in Play, and comes after Enter has shown the editor's root again.
    editorScene->levelEditor->ResumeViews();
    // What the battle leaves running of its camera ends this frame.
    m_FrameAgain = 2;
}

void EditorSession::Update()
{
    // ReturnToEditor sets the count to 2: the next Update leaves 1, the one after reaches 0 and
    // frames the map again. The first test keeps the count from going below zero.
    if (m_FrameAgain > 0 && --m_FrameAgain == 0 && editorScene != nullptr) {
        editorScene->input->FrameMap();
    }
    // Home from the pause menu or the end screen shows the level map: the
    // played level is over, back to the editor.
    if (m_Playing && battle != nullptr && battle->metamap != nullptr && battle->metamap->Shown()) {
        ReturnToEditor();
    }
}

// Works from the slowest win, rounded up to 5 seconds. With wins at 41 and 62, three stars get 65,
// two get 95 (93 rounded up) and one gets 155, returned as {155, 95, 65}. Without a win the list
// is empty.
std::vector<float> EditorSession::ProposeStars(const std::vector<CheckRun>& runs)
{
    float slowest = 0.0f;
    for (const CheckRun& r : runs) {
        if (r.result == "victory") {
            slowest = std::max(slowest, r.time);
        }
    }
    if (slowest <= 0.0f) {
        return {};
    }
    const auto up = [](float t) { return std::ceil(t / 5.0f) * 5.0f; };
    const float three = up(slowest);
    // The limits stay at least 5 seconds apart even for very short wins: a slowest win of 4 gives
    // 5, 10 and 15, where rounding alone would give 5, 10 and 10.
    const float two = std::max(up(slowest * 1.5f), three + 5.0f);
    const float one = std::max(up(slowest * 2.5f), two + 5.0f);
    return {one, two, three};
}

// Runs the seeds one after another and waits for each, so the caller is held until the last run
// ends.
std::vector<EditorSession::CheckRun> EditorSession::Check()
{
    std::vector<CheckRun> runs;
    if (editorScene == nullptr) {
        return runs;
    }
    editor::LevelEditor& core = *editorScene->levelEditor;
    editor::LevelDocument& document = core.Document();
    // The process id in the name keeps two running editors from writing the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("roadsiege-check-" + std::to_string(::getpid()) + ".json");
    {
        // The inner block closes the stream, so the whole level is on disk before battle-sim opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out << document.AssetText(editor::LevelDocument::Now());
    }
    const std::filesystem::path sim = engine::Paths::ExecutableDir() / "battle-sim";
    std::string table = "seed   result     time\n";
    for (int seed = 1; seed <= CHECK_SEEDS; ++seed) {
        CheckRun run;
        run.seed = static_cast<std::uint64_t>(seed);
        const std::string command = Quote(sim.string()) + " " + Quote(file.string()) + " --bot --seed " +
                                    std::to_string(seed) + " --frame-time 0.04 --seconds " +
                                    std::to_string(static_cast<int>(CHECK_SECONDS)) + " --resources " +
                                    Quote(engine::Paths::ResourceRoot().string()) + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                output.append(buffer, n);
            }
            ::pclose(pipe);
        }
        // If the command could not start or printed no valid JSON, parse throws and the run counts
        // as failed. ProposeStars looks only at victories, so such a run does not affect the
        // proposal.
        try {
            const nlohmann::json state = nlohmann::json::parse(output);
            run.result = state.value("result", std::string("?"));
            run.time = state.value("levelTime", 0.0f);
        } catch (const nlohmann::json::exception&) {
            run.result = "failed";
        }
        // Pads the result to 11 columns: victory gets 4 spaces, and a result of 10 or more
        // characters still gets one.
        table += std::to_string(seed) + "      " + run.result +
                 std::string(11 - std::min<std::size_t>(10, run.result.size()), ' ') + Seconds(run.time) + "\n";
        runs.push_back(run);
    }
    std::error_code ec;
    // With an error code, a file that cannot be removed does not throw and lose the results.
    std::filesystem::remove(file, ec);
    m_Proposed = ProposeStars(runs);
    if (m_Proposed.empty()) {
        table += "\nThe bot won no run: no star times to propose.";
    } else {
        table += "\nProposed: 1 star " + Seconds(m_Proposed[0]) + ", 2 stars " + Seconds(m_Proposed[1]) + ", 3 stars " +
                 Seconds(m_Proposed[2]);
        const std::vector<float> now = document.StarTimes();
        if (now.size() == 3) {
            table += "\nNow: " + Seconds(now[0]) + ", " + Seconds(now[1]) + ", " + Seconds(now[2]);
        }
    }
    if (checkTable != nullptr) {
        checkTable->SetText(table);
    }
    Show(checkPanel, true);
    engine::Log::Info("Bot check of " + document.Name() + ":\n" + table);
    return runs;
}

void EditorSession::UseProposedStars()
{
    // After a check without a win m_Proposed is empty, and the document keeps its times.
    if (editorScene == nullptr || m_Proposed.size() != 3) {
        return;
    }
    editorScene->levelEditor->Document().SetStarTimes(m_Proposed);
    editorScene->ui->ShowMessage("Star times set; save to keep them");
    Show(checkPanel, false);
}

} // namespace app
