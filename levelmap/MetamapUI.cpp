/*
 * Runs the map screen: its menu buttons, its star counter and the hand-over to a battle. A level
 * start, signalled by the game, puts a card over the map; when the card has faded out, or at once
 * if there is none, the map hides and the game UI goes to its start state. Activate brings the map
 * back and drops a card that is still up. Awake must run before the first level start, since it
 * makes the subscription that begins this chain.
 */
#include "levelmap/MetamapUI.h"

#include "diagnostics/DebugManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "levelmap/MapLevel.h"
#include "levelmap/MapManager.h"
#include "levelmap/PlayerStatsPanel.h"
#include "screens/GameUi.h"
#include "screens/VsScreen.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/Player.h"
#include "simulation/Stats.h"
#include "simulation/SyncManager.h"
#include "simulation/config/MapSave.h"

#include <string>
#include <vector>

namespace levelmap {

namespace {

using Varnel::Debug::DebugManager;
using Varnel::Debug::EDebugSetting;

void SetShown(engine::GameObject* object, bool shown)
{
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// The state alone is not enough: a current map save must exist too, or Play loads a level instead
// of resuming one.
bool LevelInProgress()
{
    const sim::EGameState state = sim::Game::State();
    return (state == sim::EGameState::GameStart || state == sim::EGameState::GameProgress) &&
           sim::Game::Instance().CurrentMapSave() != nullptr;
}

} // namespace

void MetamapUI::Awake()
{
    sim::Game& game = sim::Game::Instance();
    m_LevelStart = engine::Subscribe(game.OnLevelStart, [this] { OnLevelStart(); });
}

void MetamapUI::Start()
{
    DebugManager& debug = DebugManager::Instance();
    if (showEnemyMovesToggle != nullptr) {
        // Set without notifying, so that showing the stored setting does not count as the player
        // changing it.
        showEnemyMovesToggle->SetIsOnWithoutNotify(debug.GetBoolDebugSetting(EDebugSetting::ShowEnemyMoves));
    }
    if (showPlayerMovesToggle != nullptr) {
        showPlayerMovesToggle->SetIsOnWithoutNotify(debug.GetBoolDebugSetting(EDebugSetting::ShowPlayerArrows));
    }
    // The handler tests this pointer before it touches the component, so a setting change that
    // comes after m_Alive is released does nothing.
    std::weak_ptr<bool> alive = m_Alive;
    debug.RegisterBoolDebugSettingChangedHandler(EDebugSetting::ShowUI, [this, alive](bool show) {
        if (!alive.expired()) {
            OnShowUiDebugSettingChanged(show);
        }
    });
    // Applies the present value without waiting for a first change.
    OnShowUiDebugSettingChanged(debug.GetBoolDebugSetting(EDebugSetting::ShowUI));
    SetShown(quitButton, static_cast<bool>(quitAction));
    RefreshStarCount();
    CentreOnCurrentLevel();
}

void MetamapUI::OnEnable()
{
    RefreshStarCount();
}

void MetamapUI::Update()
{
    if (engine::Input::GetKeyDown(SDLK_ESCAPE)) {
        Back();
    }
}

// Closes one layer per call: statistics first, then the reset question, then the options. False
// means that nothing was open to close.
bool MetamapUI::Back()
{
    if (StatisticsShown()) {
        CloseStatistics();
        return true;
    }
    if (ConfirmShown()) {
        CancelReset();
        return true;
    }
    if (OptionsShown()) {
        ToggleOptions(false);
        return true;
    }
    return false;
}

void MetamapUI::OnShowUiDebugSettingChanged(bool showUi)
{
    // During a battle the buttons keep the state they had.
    if (sim::Game::State() == sim::EGameState::GameProgress) {
        return;
    }
    SetShown(playButton, showUi);
    SetShown(optionsButton, showUi);
    // Restart needs a level to restart.
    SetShown(restartButton, showUi && sim::Game::Instance().CurrentMapSave() != nullptr);
}

void MetamapUI::OnLevelStart()
{
    if (vsScreen != nullptr) {
        GetScene().Destroy(&vsScreen->GetGameObject());
        vsScreen = nullptr;
    }
    // Releasing the old subscription keeps a card from an earlier start from hiding the map during
    // the new one.
    m_VsFadeOutEnd = {};
    const sim::MapSave* save = sim::Game::Instance().CurrentMapSave();
    if (vsScreenFactory && save != nullptr) {
        vsScreen = vsScreenFactory(&GetGameObject(), save->vsScreen);
    }
    SetShown(restartButton, DebugManager::Instance().GetBoolDebugSetting(EDebugSetting::ShowUI));
    // With no factory, no map save or no card made, the steps that follow the fade-out run
    // straight away; otherwise nothing would hide the map.
    if (vsScreen == nullptr) {
        OnVsScreenFadeOutEnd();
        return;
    }
    vsScreen->Init(canvasGroup);
    // The card destroys itself once its fade-out is over, or when it is hidden
    // before (a skip to the start screen): forget it then.
    m_VsFadeOutEnd = engine::Subscribe(vsScreen->OnFadeOutEnd, [this] {
        vsScreen = nullptr;
        OnVsScreenFadeOutEnd();
    });
    m_VsRemoved = engine::Subscribe(vsScreen->OnRemoved, [this] { vsScreen = nullptr; });
}

void MetamapUI::OnVsScreenFadeOutEnd()
{
    Hide();
    if (gameUI != nullptr) {
        gameUI->ChangeState(screens::GameUi::EGameUIState::Start);
    }
    // The group was handed to the card, so its alpha is put back to 1 for the next time the map
    // shows.
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(1.0f);
    }
}

// Cuts the card short. The fade-out subscription is released before OnVsScreenFadeOutEnd is called
// by hand, so that step runs once.
void MetamapUI::FinishVsScreen()
{
    if (vsScreen == nullptr) {
        return;
    }
    GetScene().Destroy(&vsScreen->GetGameObject());
    vsScreen = nullptr;
    m_VsFadeOutEnd = {};
    OnVsScreenFadeOutEnd();
}

// The two panels are switched off themselves, not just hidden with the map, so neither is open
// when the map comes back.
void MetamapUI::Hide()
{
    SetShown(options, false);
    SetShown(resetConfirm, false);
    GetGameObject().SetActive(false);
}

void MetamapUI::button_Play()
{
    if (LevelInProgress()) {
        Hide();
        if (gameUI != nullptr) {
            if (sim::Game::State() == sim::EGameState::GameProgress) {
                gameUI->ChangeState(screens::GameUi::EGameUIState::InGame);
                sim::Game::Instance().UnPauseGame();
            } else {
                // Not started yet: back to its start screen, where Start
                // flies the camera in and begins the battle.
                gameUI->ChangeState(screens::GameUi::EGameUIState::Start);
            }
        }
        return;
    }
    const int highest = sim::Game::Instance().Player().HighestLevelBeaten();
    // With ten levels, a highest of 3 gives level 4, 9 stays at 9 because no level follows, and -1
    // gives 0. The clamp below matters when there are no levels at all and -1 comes through.
    const int level = highest + 1 < sim::Configs::GetLevelCount() ? highest + 1 : highest;
    sim::Game::Instance().LoadMap(level < 0 ? 0 : level);
}

void MetamapUI::Activate()
{
    if (vsScreen != nullptr) {
        GetScene().Destroy(&vsScreen->GetGameObject());
        vsScreen = nullptr;
        m_VsFadeOutEnd = {};
    }
    if (GetGameObject().ActiveInHierarchy()) {
        StopAllRoutines();
    }
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(1.0f);
    }
    GetGameObject().SetActive(true);
    RefreshStarCount();
    // The pinned marker may have moved on since the map was last shown.
    CentreOnCurrentLevel();
}

void MetamapUI::button_UnlockAll()
{
    sim::Player& player = sim::Game::Instance().Player();
    for (int i = 0; i < sim::Configs::GetLevelCount(); ++i) {
        // Goes through the player level by level, from 0 up, instead of writing the stored list,
        // so the markers can follow each level.
        player.SetLevelBeatenIndex(i);
    }
    SetShown(unlockAllButton, false);
}

void MetamapUI::button_Reset()
{
    SetShown(options, false);
    SetShown(resetConfirm, true);
}

void MetamapUI::CancelReset()
{
    SetShown(resetConfirm, false);
}

void MetamapUI::button_Reset_Saves()
{
    SetShown(resetConfirm, false);
    // Emptied before Init: in the other order the player would be set up again while the old list
    // was still stored.
    sim::SyncManager::SetIntArray(sim::Player::levelsBeatenSyncId, {});
    sim::Game::Instance().Player().Init();
    SetShown(unlockAllButton, true);
    engine::Log::Info("Progress reset: no level is beaten");
}

void MetamapUI::button_Restart_Game()
{
    sim::Game::Instance().RestartLevel();
}

void MetamapUI::ToggleOptions(bool on)
{
    SetShown(options, on);
    if (on) {
        // Options and the reset question exclude each other; button_Reset does the same the other
        // way round.
        SetShown(resetConfirm, false);
    }
}

void MetamapUI::button_Quit()
{
    if (quitAction) {
        quitAction();
    }
}

bool MetamapUI::Shown() const
{
    return GetGameObject().ActiveInHierarchy();
}

bool MetamapUI::OptionsShown() const
{
    return options != nullptr && options->ActiveInHierarchy();
}

void MetamapUI::button_Statistics()
{
    if (statistics != nullptr) {
        SetShown(resetConfirm, false);
        statistics->Open();
    }
}

void MetamapUI::CloseStatistics()
{
    if (statistics != nullptr) {
        statistics->Close();
    }
}

bool MetamapUI::StatisticsShown() const
{
    return statistics != nullptr && statistics->Shown();
}

bool MetamapUI::ConfirmShown() const
{
    return resetConfirm != nullptr && resetConfirm->ActiveInHierarchy();
}

// Reads the keys that the markers' stars follow, built from the level's name; a level with nothing
// stored adds 0.
int MetamapUI::StarTotal()
{
    int total = 0;
    for (int i = 0; i < sim::Configs::GetLevelCount(); ++i) {
        total += sim::SyncManager::GetInt(sim::Stats::starsAchievedSyncKey + sim::Configs::GetLevel(i).name, 0);
    }
    return total;
}

// A level offers one star for each of its star times: three levels with 3, 3 and 2 times give 8.
int MetamapUI::StarMaximum()
{
    int most = 0;
    for (int i = 0; i < sim::Configs::GetLevelCount(); ++i) {
        most += static_cast<int>(sim::Configs::GetLevel(i).starTimes.size());
    }
    return most;
}

void MetamapUI::RefreshStarCount()
{
    if (starCountLabel != nullptr) {
        starCountLabel->SetText(std::to_string(StarTotal()) + " / " + std::to_string(StarMaximum()));
    }
}

void MetamapUI::CentreOnCurrentLevel()
{
    if (mapManager == nullptr || mapManager->scrollRect == nullptr || mapManager->mapLevels.empty()) {
        return;
    }
    // Once the last level is beaten no marker is pinned (-1), and the view goes to the last
    // marker, index 9 of ten.
    int index = mapManager->PinnedLevel();
    if (index < 0) {
        index = static_cast<int>(mapManager->mapLevels.size()) - 1;
    }
    MapLevel* level = mapManager->mapLevels[static_cast<std::size_t>(index)];
    if (auto* rect = level != nullptr ? level->GetComponent<engine::RectTransform>() : nullptr) {
        mapManager->scrollRect->CentreOn(*rect);
    }
}

} // namespace levelmap
