#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "simulation/GameAudio.h"
#include "simulation/GameState.h"
#include "simulation/LevelEndInfo.h"
#include "simulation/config/TierInfo.h"

#include <memory>
#include <string_view>

namespace sim {

class AIManager;
class Map;
class Player;
struct MapSave;

// The single object of the running game. It owns the level model, the computer
// opponents and the player's progress for the whole program; it loads levels,
// runs the game state machine, pauses and resumes the battle clock (the
// scheduler's speed), ends a level when the map reports a win or a loss, and
// keeps the level music playing or paused. It never draws: views follow it
// through its events.
class Game {
public:
    // The single game, made on first use; it lives in BattleInstances.
    static Game& Instance();

    engine::Event<engine::Vector2> OnMapSizeLoad;
    engine::Event<LevelEndInfo> OnLevelEnd;
    engine::Event<> OnLevelInterrupted;
    engine::Event<> OnLevelStart;
    engine::Event<EGameState> OnGameStateChanged;

    AIManager& AiManager() { return *m_AiManager; }
    sim::Map& Map() { return *m_Map; }
    sim::Player& Player() { return *m_Player; }

    const MapSave* CurrentMapSave() const { return m_CurrentMapSave; }
    // Whether the running level came from the level list (LoadMap) rather
    // than from a level text of its own (LoadLevelText: the editor's Play,
    // battle-sim). Only a listed level's end counts as campaign progress.
    bool PlayingListedLevel() const { return m_ListedLevel; }
    void SetCurrentMapSave(const MapSave* save) { m_CurrentMapSave = save; }

    static bool Paused() { return s_Paused; }
    static void SetPaused(bool paused) { s_Paused = paused; }
    static int Level() { return s_Level; }
    static EGameState State() { return GameState::Current(); }
    // Stores a different state and raises OnGameStateChanged; the same state
    // does nothing.
    static void SetState(EGameState state);

    // One-time set-up, run once by the battle scene when it starts.
    void OneTimeStart();
    // Loads and builds the level at `levelId` of the level list. A level whose
    // file is broken is reported (naming the level and the fault) and nothing
    // changes: the running level stays as it was. `resultCounts` false (a
    // replay watched again) sends no level-start analytics and makes the
    // level's end count for nothing (see SetResultCounts).
    void LoadMap(int levelId, bool resultCounts = true);
    // Loads a level file's text that is not in the level list (headless runs,
    // tools, tests): clears every time event, resets the AI and loads the map,
    // as LoadMap does (state GameCleanup, then GameStart), without the level
    // events, music or analytics; its end records no progress, stars or
    // level analytics either (Level() keeps the last listed level's number).
    // A broken text fails with engine::DataError and changes nothing.
    void LoadLevelText(std::string_view json, std::string_view sourceName = {});
    // Both do nothing while a level text of its own is played (LoadLevelText):
    // the listed level they would load is not the one played.
    void LoadNextLevel();
    void RestartLevel();
    // Ends the level; a listed level's win is stored as beaten, and its
    // result goes to the level analytics.
    void LevelEnd(bool victory);
    // Whether the running level's result counts for the player's progress,
    // stars and level analytics. LoadMap sets it from its argument; a replay
    // loads its level with it off.
    void SetResultCounts(bool counts) { m_ResultCounts = counts; }
    bool ResultCounts() const { return m_ResultCounts; }
    void PauseGame();
    void UnPauseGame();

    static TierInfo GetTierInfoForTierIndex(int tierIdx);
    static TierInfo GetTierInfoForLevelIndex(int levelIdx);

    float PreviousSpeed() const { return m_PreviousSpeed; }
    const AudioClipHandle& GameAmbientHandle() const { return m_GameAmbientHandle; }
    const AudioClipHandle& PauseMenuAmbientHandle() const { return m_PauseMenuAmbientHandle; }

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Drops the single game and its static flags (tests; the class-wide
    // reset, BattleInstances::ResetClassWide).
    static void ResetInstance();

private:
    // Clears the time events and restarts the game time and the battle's
    // random stream.
    static void RestartBattleClocks();

    std::unique_ptr<AIManager> m_AiManager;
    std::unique_ptr<sim::Map> m_Map;
    std::unique_ptr<sim::Player> m_Player;
    const MapSave* m_CurrentMapSave = nullptr;
    bool m_ListedLevel = false;
    float m_PreviousSpeed;
    bool m_ResultCounts = true;
    AudioClipHandle m_GameAmbientHandle;
    AudioClipHandle m_PauseMenuAmbientHandle;

    static inline bool s_Paused = true;
    static inline int s_Level = 0;
};

} // namespace sim
