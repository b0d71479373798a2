#include "simulation/Game.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/AudioList.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "simulation/AIManager.h"
#include "simulation/ArmyHistory.h"
#include "simulation/BattleInstances.h"
#include "simulation/Configs.h"
#include "simulation/LevelCheck.h"
#include "simulation/LevelFile.h"
#include "simulation/Map.h"
#include "simulation/Player.h"
#include "simulation/Stats.h"
#include "simulation/TimeEvents.h"
#include "simulation/UnitHolder.h"

namespace sim {

namespace {
void SendLevelEvent(analytics::EAnalyticsEvent event, int levelId)
{
    analytics::EventData data;
    data.Set(analytics::EAnalyticsEventParameterName(analytics::EAnalyticsEventParameter::LevelId),
             std::int32_t{levelId});
    analytics::AnalyticsManager::Instance().SendAnalyticsEvent(event, data);
}
} // namespace

Game& Game::Instance()
{
    return BattleInstances::TheGame();
}

void Game::ResetInstance()
{
    BattleInstances::DropGame();
    s_Paused = true;
    s_Level = 0;
    GameState::Set(EGameState::None);
}

Game::Game()
    : m_AiManager(std::make_unique<AIManager>()), m_Map(std::make_unique<sim::Map>()),
      m_Player(std::make_unique<sim::Player>()), m_PreviousSpeed(TimeEvents::BASE_SPEED)
{
}

Game::~Game() = default;

void Game::SetState(EGameState state)
{
    if (GameState::Current() == state) {
        return;
    }
    GameState::Set(state);
    Instance().OnGameStateChanged.Raise(state);
}

void Game::OneTimeStart()
{
    Stats::Init();
    ArmyHistory::Init();
    m_Map->OneTimeInit();
    m_Map->OnPlayerOwnsAllTowns.Subscribe([this] { LevelEnd(true); });
    m_Map->OnPlayerOwnsNoTowns.Subscribe([this] { LevelEnd(false); });
    m_AiManager->OneTimeInit();
    m_Player->Init();
}

void Game::LoadMap(int levelId, bool resultCounts)
{
    // A broken level file must not cost the running level anything, so the
    // file is checked before any step below changes the game.
    if (levelId >= 0 && levelId < Configs::GetLevelCount()) {
        const MapSave& save = Configs::GetLevel(levelId);
        try {
            CheckLevelCanBeBuilt(save.jsonString, save.name);
        } catch (const engine::DataError& e) {
            engine::Log::Error(std::string("Level ") + std::to_string(levelId) + " could not be loaded: " + e.what());
            return;
        }
    }

    if (GameState::Current() != EGameState::GameCleanup) {
        OnLevelInterrupted.Raise();
    }
    SetState(EGameState::GameCleanup);
    s_Level = levelId;
    m_ListedLevel = true;
    m_CurrentMapSave = &Configs::GetLevel(levelId); // an index outside the list fails here
    m_ResultCounts = resultCounts;
    OnMapSizeLoad.Raise(m_CurrentMapSave->mapSize);
    RestartBattleClocks();
    m_AiManager->Reset();
    m_Map->Load(m_CurrentMapSave->jsonString, m_CurrentMapSave->name);
    OnLevelStart.Raise();
    SetState(EGameState::GameStart);

    if (!m_GameAmbientHandle) {
        m_GameAmbientHandle = GameAudio().PlayAudio(engine::AudioList::GAMEAMBIENTMUSIC);
    }
    if (m_GameAmbientHandle) {
        m_GameAmbientHandle->UnPause();
    }
    if (m_PauseMenuAmbientHandle) {
        m_PauseMenuAmbientHandle->Pause();
    }
    if (m_ResultCounts) {
        SendLevelEvent(analytics::EAnalyticsEvent::LevelStarted, levelId);
    }
}

void Game::LoadLevelText(std::string_view json, std::string_view sourceName)
{
    CheckLevelCanBeBuilt(json, sourceName); // fails before anything changes
    m_ListedLevel = false;
    // In clean-up the old level's events, already cleared, are not reported missing.
    SetState(EGameState::GameCleanup);
    RestartBattleClocks();
    m_AiManager->Reset();
    m_Map->Load(json, sourceName);
    SetState(EGameState::GameStart);
}

void Game::RestartBattleClocks()
{
    // A level's battle depends on its seed, frame times and orders alone, not
    // on what the program played before it: replays and resuming rest on that.
    TimeEvents::ClearAllEvents();
    TimeEvents::RestartGameTime();
    engine::Random::RestartBattle();
    UnitHolder::RestartIds();
}

void Game::LoadNextLevel()
{
    // A level of its own (the editor's) has no next level: s_Level still
    // names the last listed level, whose successor is not what was played.
    if (!m_ListedLevel) {
        engine::Log::Info("The level played is not in the level list; it has no next level");
        return;
    }
    // LoadMap moves the current level only when it loads: a refused next
    // level leaves the level and its number as they were.
    LoadMap(s_Level + 1);
}

void Game::RestartLevel()
{
    // Nor is the listed level s_Level the one to start again; whoever gave
    // the level text plays it again.
    if (!m_ListedLevel) {
        engine::Log::Info("The level played is not in the level list; it is not restarted from it");
        return;
    }
    LoadMap(s_Level);
}

void Game::LevelEnd(bool victory)
{
    SetState(EGameState::GameCleanup);
    // Only the player's own play of a listed level counts: s_Level still
    // names the last listed level when a level text of its own is played, and
    // a watched replay's result was had before.
    const bool counts = m_ListedLevel && m_ResultCounts;
    if (counts && victory) {
        m_Player->SetLevelBeatenIndex(s_Level);
    }
    if (counts) {
        SendLevelEvent(victory ? analytics::EAnalyticsEvent::LevelComplete : analytics::EAnalyticsEvent::LevelFailed,
                       s_Level);
    }
    OnLevelInterrupted.Raise();
    OnLevelEnd.Raise(LevelEndInfo{victory, s_Level, counts});
    if (m_GameAmbientHandle) {
        m_GameAmbientHandle->Pause();
    }
    if (m_PauseMenuAmbientHandle) {
        m_PauseMenuAmbientHandle->Pause();
    }
}

void Game::PauseGame()
{
    if (s_Paused) {
        return;
    }
    s_Paused = true;
    m_PreviousSpeed = TimeEvents::speed;
    TimeEvents::speed = 0.0f;
    if (m_GameAmbientHandle) {
        m_GameAmbientHandle->Pause();
    }
    if (m_PauseMenuAmbientHandle) {
        m_PauseMenuAmbientHandle->UnPause();
    } else {
        m_PauseMenuAmbientHandle = GameAudio().PlayAudio(engine::AudioList::PAUSEMENUMUSIC);
    }
}

void Game::UnPauseGame()
{
    const EGameState state = GameState::Current();
    if (state == EGameState::None) {
        return;
    }
    if (state == EGameState::GameCleanup) {
        LoadNextLevel();
        return;
    }
    s_Paused = false;
    TimeEvents::speed = m_PreviousSpeed;
    SetState(EGameState::GameProgress);
    if (m_PauseMenuAmbientHandle) {
        m_PauseMenuAmbientHandle->Pause();
    }
    if (m_GameAmbientHandle) {
        m_GameAmbientHandle->UnPause();
    }
}

TierInfo Game::GetTierInfoForTierIndex(int tierIdx)
{
    const auto& starts = Configs::TierConfig().tierLevelsStart;
    if (tierIdx < 0 || tierIdx >= static_cast<int>(starts.size())) {
        throw engine::IndexOutOfRangeError("Tier index " + std::to_string(tierIdx) + " is outside the tier list of " +
                                           std::to_string(starts.size()));
    }
    TierInfo info;
    info.levelStartIdx = starts[tierIdx];
    info.levelEndIdx =
        tierIdx + 1 < static_cast<int>(starts.size()) ? starts[tierIdx + 1] - 1 : Configs::GetLevelCount() - 1;
    info.tierConfigIdx = tierIdx;
    return info;
}

TierInfo Game::GetTierInfoForLevelIndex(int levelIdx)
{
    const auto& starts = Configs::TierConfig().tierLevelsStart;
    int tier = 0;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        const bool last = i + 1 == static_cast<int>(starts.size());
        if (starts[i] <= levelIdx && (last || levelIdx < starts[i + 1])) {
            tier = i;
            break;
        }
    }
    return GetTierInfoForTierIndex(tier);
}

} // namespace sim
