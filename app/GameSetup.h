#pragma once

#include "simulation/sim_tools/BattleRecord.h"

#include "app/BattleSceneBuilder.h"
#include "app/EditorSceneBuilder.h"
#include "engine/core/Event.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Application;
class DebugOptionContainer;
class DebugPanel;
class Font;
class Renderer2D;
struct DrawContext;
} // namespace engine

namespace diag {
class DebugPanelBinding;
class ErrorLogger;
class ShowFPS;
} // namespace diag

namespace app {

// The game's start-up on the engine's app loop. It sets the Application's
// hooks and, when the loop starts, first starts the analytics back ends and
// the log forwarder (AnalyticsStartup), then opens the stored settings (in the data
// folder that --data-dir chose), puts the debug settings on the debug panel,
// builds the scene's app objects (the battle clock, the settings auto-save,
// the frame-rate label and the error display) and the battle scene (camera,
// game controller, views, player commands, screens; see BuildBattleScene),
// whose game controller runs the game's one-time set-up and the splash. With
// --level it loads that level at once (the start screen waits for Start);
// otherwise the level map's Play or a marker chooses. With --bot the built-in bot (BotPlayer,
// seeded from --seed) plays the player's side while a battle runs; the
// screens still wait for their input. The engine draws the world and the
// screens; on top it draws the diagnostics labels and the debug panel, which
// hears every input event. At shutdown it writes the --dump-state file, saves
// the settings and lets go of what borrows the renderer. Owned by Main for
// the whole run; it never holds game rules of its own. --skip-intro, for
// tests and tools, ends the splash at once and goes past the map and the
// level's versus card to the start screen (or, with "battle", through Start into the running battle
// without the start flight).
class AnalyticsStartup;
class AudioSetup;
class BattleRecorder;
class BotPlayer;

// --editor [LEVEL]: the game opens in the level editor.
struct EditorRequest {
    bool open = false;
    // A level number, an asset name or a level asset file; empty: a new level.
    std::string level;
};

class GameSetup {
public:
    // How far --skip-intro goes past the splash and the map.
    enum class ESkipIntro { None, StartScreen, Battle };

    // The whole program: parses the flags, runs the loop, returns the exit code.
    static int Main(int argc, const char* const* argv);

    explicit GameSetup(engine::Application& app, std::string dumpStatePath = {}, bool bot = false,
                       ESkipIntro skipIntro = ESkipIntro::None, bool timeStartup = false,
                       EditorRequest editor = EditorRequest());
    ~GameSetup();
    GameSetup(const GameSetup&) = delete;
    GameSetup& operator=(const GameSetup&) = delete;

    // The level to start: the --level value, else the one after the highest
    // beaten (the last level once all are beaten). Fails with
    // IndexOutOfRangeError naming the level when it is not in the level list.
    static int ChooseLevel(int requested);

    // --replay FILE: play that record back instead of the usual start.
    void SetReplayFile(std::string file) { m_ReplayFile = std::move(file); }
    // --resume: a battle left in the middle is continued at start-up
    // without asking (tests and tools); without it the player is asked.
    void SetResume(bool resume) { m_ResumeAtStart = resume; }
    // Plays `record` back in the battle scene: its level is loaded and the
    // battle begins at once, its steps run by the replay player.
    void StartReplay(sim::BattleRecord record);
    // Loads `record`'s level, plays its steps at once without drawing and goes
    // on with the battle from there, recording on.
    void Resume(sim::BattleRecord record);
    // The Replay button: the battle just finished again, which is the record
    // last watched when that battle was a replay, else the current level's
    // last finished battle.
    void ReplayLastBattle();

    engine::DebugPanel* Panel() const { return m_Panel.get(); }
    // Whether the --dump-state file could not be written (the run then fails).
    bool DumpFailed() const { return m_DumpFailed; }
    const BattleScene& Scene() const { return m_Scene; }

    // Takes "--dump-state FILE" (or "--dump-state=FILE") out of the arguments
    // (the engine does not know it) and answers FILE, or empty. Fails with
    // engine::UsageError when the file is missing (a flag after it is not a
    // file) or its folder does not exist.
    static std::string TakeDumpStateFlag(std::vector<std::string>& args);
    // Takes every "--bot" out of the arguments and answers whether there was
    // one. Fails with engine::UsageError for "--bot=VALUE".
    static bool TakeBotFlag(std::vector<std::string>& args);
    // Takes every "--skip-intro[=start|battle]" (the value may also be the
    // next argument) out of the arguments and answers the last. Fails with
    // engine::UsageError for another value.
    static ESkipIntro TakeSkipIntroFlag(std::vector<std::string>& args);
    // Takes every "--time-startup" out of the arguments and answers whether
    // there was one: the run then prints how long after the program's start
    // its first frame was drawn.
    static bool TakeTimeStartupFlag(std::vector<std::string>& args);
    // Takes "--editor [LEVEL]" (LEVEL: the next argument unless it is a flag)
    // out of the arguments.
    static EditorRequest TakeEditorFlag(std::vector<std::string>& args);
    // Takes "--levels-dir DIR" out of the arguments and answers DIR, or
    // empty. Fails with engine::UsageError when DIR is missing.
    static std::string TakeLevelsDirFlag(std::vector<std::string>& args);
    // The level asset file LEVEL of --editor names: a level number of the
    // level list, an asset name of the editor's library, or a file; empty
    // when it names nothing (a new level of that name).
    static std::filesystem::path EditorLevelFile(const std::string& level);
    const EditorScene& Editor() const { return m_Editor; }
    // Takes "--replay FILE" (or "--replay=FILE") out of the arguments.
    static std::string TakeReplayFlag(std::vector<std::string>& args);
    static bool TakeResumeFlag(std::vector<std::string>& args);

private:
    void Start();
    void StartAnalytics();
    void BuildScene();
    void StartLevel();
    void SkipIntro();
    // Past the splash, the map and the versus card, through Start into the
    // running battle of the loaded level (the tutorial pages passed over).
    void EnterBattle();
    // The record of a battle left in the middle: offered, continued, or set
    // aside when it cannot be used.
    // The record to continue at once (--resume), else none.
    std::optional<sim::BattleRecord> CheckLeftBattle();
    void SetAsideLeftBattle(const std::string& why);
    void Shutdown();
    void OnEvent(const SDL_Event& event);
    void DrawUI(const engine::DrawContext& context);
    void DrawDiagnostics(const engine::DrawContext& context);
    void OnLevelStart();
    void DumpState();

    engine::Application& m_App;
    std::unique_ptr<AudioSetup> m_Audio;
    std::unique_ptr<engine::DebugPanel> m_Panel;
    std::unique_ptr<diag::DebugPanelBinding> m_Binding;
    std::unique_ptr<engine::DebugOptionContainer> m_Tuning;
    std::unique_ptr<engine::Renderer2D> m_Renderer;
    std::unique_ptr<engine::Font> m_Font;
    diag::ShowFPS* m_Fps = nullptr;
    diag::ErrorLogger* m_Errors = nullptr;
    AnalyticsStartup* m_Analytics = nullptr;
    bool m_FontFailed = false;
    BattleScene m_Scene;
    EditorScene m_Editor;
    EditorRequest m_EditorRequest;
    std::string m_DumpStatePath;
    bool m_Bot = false;
    ESkipIntro m_SkipIntro = ESkipIntro::None;
    bool m_TimeStartup = false;
    bool m_FirstFrameDrawn = false;
    bool m_Dumped = false;
    bool m_DumpFailed = false;
    std::string m_Result = "running";
    std::vector<engine::Subscription> m_Subscriptions;
    BattleRecorder* m_Recorder = nullptr;
    BotPlayer* m_BotPlayer = nullptr;
    std::string m_ReplayFile;
    bool m_ResumeAtStart = false;
    // A replay or a resume is loading its level: no new record begins.
    bool m_LoadingRecord = false;
    // The record of the replay watched since the last battle of the player's
    // own began: a replay of a file (--replay) left none in the data folder,
    // and the level's stored replay there is another battle.
    std::optional<sim::BattleRecord> m_Watched;
    std::uint64_t m_SessionSeed = 0;
};

} // namespace app
