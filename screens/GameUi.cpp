/*
 * Runs the battle screen as a state machine. Keys, buttons, panel events and game events end up in
 * ChangeState, which hides every part and then shows those the new state needs. ChangeState never
 * pauses or resumes the game, so the handlers pair it with the matching Game call. A running
 * battle normally goes from Start through Disabled, during the flight, to Tutorial and InGame, and
 * from there to Paused, SettingsMenu or EndScreen.
 */
#include "screens/GameUi.h"

#include "diagnostics/DebugManager.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "screens/EndScreen.h"
#include "screens/GameController.h"
#include "screens/IMetamapUI.h"
#include "screens/ITutorialContainer.h"
#include "screens/PauseMenuUI.h"
#include "screens/status/PlayerUnitStatusController.h"
#include "simulation/Game.h"

#include <string>

namespace screens {

namespace {

void SetActive(engine::GameObject* object, bool active)
{
    if (object != nullptr) {
        object->SetActive(active);
    }
}

bool ShowUiSetting()
{
    return Varnel::Debug::DebugManager::Instance().GetBoolDebugSetting(Varnel::Debug::EDebugSetting::ShowUI);
}

} // namespace

const char* GameUi::StateName(EGameUIState state)
{
    switch (state) {
    case EGameUIState::Start:
        return "Start";
    case EGameUIState::Disabled:
        return "Disabled";
    case EGameUIState::Paused:
        return "Paused";
    case EGameUIState::SettingsMenu:
        return "SettingsMenu";
    case EGameUIState::InGame:
        return "InGame";
    case EGameUIState::EndScreen:
        return "EndScreen";
    case EGameUIState::Tutorial:
        return "Tutorial";
    }
    return "?";
}

void GameUi::Awake()
{
    Init();
    // This registration yields no subscription to hold, so the handler may outlive the component.
    // The weak pointer expires with m_Alive, and the check keeps the captured this from being used
    // afterwards.
    std::weak_ptr<bool> alive = m_Alive;
    Varnel::Debug::DebugManager::Instance().RegisterBoolDebugSettingChangedHandler(
        Varnel::Debug::EDebugSetting::ShowUI, [this, alive](bool show) {
            if (!alive.expired()) {
                OnShowUISettingsChanged(show);
            }
        });
    if (tutorialContainer != nullptr) {
        engine::Event<>& finished = tutorialContainer->OnTutorialFinished();
        m_Subscriptions.emplace_back(finished, finished.Subscribe([this] { OnTutorialFinished(); }));
    }
}

void GameUi::Update()
{
    // Escape goes first: if it is pressed in the same frame as Space or P, only Back runs.
    if (engine::Input::GetKeyDown(SDLK_ESCAPE)) {
        Back();
    } else if (engine::Input::GetKeyDown(SDLK_SPACE) || engine::Input::GetKeyDown(SDLK_p)) {
        TogglePause();
    }
}

// Returns whether the request did anything. In the settings menu it resumes play directly; in the
// tutorial, on the start screen and on the end screen it does nothing.
bool GameUi::TogglePause()
{
    switch (gameUiState) {
    case EGameUIState::InGame:
    case EGameUIState::Paused:
        button_Pause();
        return true;
    case EGameUIState::SettingsMenu:
        OnButtonResumeClicked();
        return true;
    default:
        return false;
    }
}

// Escape during play opens the settings and a second one resumes. The end screen and the disabled
// state have no step back, so they return false and stay as they are.
bool GameUi::Back()
{
    switch (gameUiState) {
    case EGameUIState::InGame:
    case EGameUIState::Tutorial:
        OnButtonSettingsClicked();
        return true;
    case EGameUIState::SettingsMenu:
        OnButtonResumeClicked();
        return true;
    case EGameUIState::Paused:
        button_Pause();
        return true;
    case EGameUIState::Start:
        // The level stays loaded; the map's Play comes back to this screen.
        ChangeState(EGameUIState::Disabled);
        ActivateMetamap();
        return true;
    default:
        return false;
    }
}

// Called from Awake and from each ChangeState, since a state may be set before this component
// wakes. The init flag keeps the handlers from being subscribed twice, which would make every
// click and event act twice.
void GameUi::Init()
{
    if (init) {
        return;
    }
    sim::Game& game = sim::Game::Instance();
    m_Subscriptions.emplace_back(
        game.OnLevelEnd, game.OnLevelEnd.Subscribe([this](sim::LevelEndInfo info) { ActivateEndScreen(info); }));
    m_Subscriptions.emplace_back(game.OnGameStateChanged, game.OnGameStateChanged.Subscribe(
                                                              [this](sim::EGameState s) { OnGameStateChanged(s); }));
    if (settingsMenuUI != nullptr) {
        m_Subscriptions.emplace_back(settingsMenuUI->RestartLevelClicked, settingsMenuUI->RestartLevelClicked.Subscribe(
                                                                              [this] { OnButtonRestartClicked(); }));
        m_Subscriptions.emplace_back(settingsMenuUI->ResumeClicked,
                                     settingsMenuUI->ResumeClicked.Subscribe([this] { OnButtonResumeClicked(); }));
        m_Subscriptions.emplace_back(settingsMenuUI->HomeClicked, settingsMenuUI->HomeClicked.Subscribe([this] {
            // Only Home in the settings menu raises this event, before the state changes; Home on
            // the end screen goes straight to the common handler.
            OnLeftBattle.Raise();
            OnButtonHomeClicked();
        }));
    }
    if (endScreen != nullptr) {
        m_Subscriptions.emplace_back(endScreen->EndScreenNextClicked,
                                     endScreen->EndScreenNextClicked.Subscribe([this] { EndScreenNextClicked(); }));
        m_Subscriptions.emplace_back(endScreen->EndScreenRestartClicked, endScreen->EndScreenRestartClicked.Subscribe(
                                                                             [this] { OnButtonRestartClicked(); }));
        m_Subscriptions.emplace_back(endScreen->EndScreenHomeClicked,
                                     endScreen->EndScreenHomeClicked.Subscribe([this] { OnButtonHomeClicked(); }));
    }
    // The search starts at the parent, so status displays beside this object are found as well as
    // those below it.
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        for (PlayerUnitStatusController* c : parent->GetComponentsInChildren<PlayerUnitStatusController>(true)) {
            _playerUnitStatusControllers.push_back(c);
        }
    }
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    init = true;
}

void GameUi::ChangeState(EGameUIState state)
{
    Init();
    // Asking for the current state again does nothing, so the end screen is not filled a second
    // time, for instance.
    if (state == gameUiState) {
        return;
    }
    gameUiState = state;
    // Everything is switched off first, so that each case below only names what it shows. A new
    // part must be hidden here too, or it would stay visible after its state ends.
    GetGameObject().SetActive(false);
    for (PlayerUnitStatusController* c : _playerUnitStatusControllers) {
        c->Show(false);
    }
    SetActive(blurOverlay, false);
    if (settingsMenuUI != nullptr) {
        settingsMenuUI->GetGameObject().SetActive(false);
    }
    SetActive(startButton, false);
    if (endScreen != nullptr) {
        endScreen->GetGameObject().SetActive(false);
    }
    SetActive(pauseGameButton, false);
    SetActive(speedButton, false);
    if (tutorialContainer != nullptr) {
        tutorialContainer->Show(false);
    }

    const auto showStatus = [this] {
        for (PlayerUnitStatusController* c : _playerUnitStatusControllers) {
            c->Show(true);
        }
    };
    switch (state) {
    case EGameUIState::Start:
        GetGameObject().SetActive(true);
        SetActive(startButton, true);
        break;
    case EGameUIState::Disabled:
        break;
    case EGameUIState::Paused:
        GetGameObject().SetActive(true);
        // The pause button stays because the same button also resumes; the speed button is left
        // hidden until play goes on.
        SetActive(pauseGameButton, true);
        showStatus();
        break;
    case EGameUIState::SettingsMenu:
        GetGameObject().SetActive(true);
        SetActive(blurOverlay, true);
        if (settingsMenuUI != nullptr) {
            settingsMenuUI->GetGameObject().SetActive(true);
        }
        break;
    case EGameUIState::InGame:
        GetGameObject().SetActive(true);
        showStatus();
        SetActive(pauseGameButton, true);
        SetActive(speedButton, true);
        break;
    case EGameUIState::EndScreen:
        GetGameObject().SetActive(true);
        if (endScreen != nullptr) {
            endScreen->GetGameObject().SetActive(true);
            // Uses the result that ActivateEndScreen stored before it asked for this state.
            endScreen->SetEnd(gameEndVictory);
            endScreen->SetLastLevelInTierFinishedMode(lastLevelInTierFinished);
            endScreen->SetReplayAvailable(sim::Game::Instance().PlayingListedLevel());
        }
        break;
    case EGameUIState::Tutorial:
        GetGameObject().SetActive(true);
        showStatus();
        SetActive(pauseGameButton, true);
        SetActive(speedButton, true);
        if (tutorialContainer != nullptr) {
            tutorialContainer->Show(true);
        }
        break;
    default:
        // A value added to the enum needs a case above, or switching to it throws.
        throw engine::ArgumentOutOfRangeError("gameUIState: no screen state " +
                                              std::to_string(static_cast<std::int32_t>(state)));
    }
    // Comes last so that the debug setting overrides the state: the object is hidden, but the
    // state and its parts are still up to date.
    if (!ShowUiSetting()) {
        GetGameObject().SetActive(false);
    }
}

// Play always enters through the tutorial state. The container reports its end through an event;
// without a container nobody would raise it, so the end is handled here at once.
void GameUi::OnGameStateChanged(sim::EGameState state)
{
    if (state != sim::EGameState::GameProgress) {
        return;
    }
    ChangeState(EGameUIState::Tutorial);
    if (tutorialContainer == nullptr) {
        OnTutorialFinished();
    }
}

void GameUi::OnTutorialFinished()
{
    ChangeState(EGameUIState::InGame);
}

void GameUi::ActivateEndScreen(sim::LevelEndInfo info)
{
    // Both fields must be set before ChangeState, which reads them while filling the end screen.
    gameEndVictory = info.victory;
    // True only for the last level of its tier: if the tier ends at index 9, level 9 sets the flag
    // and level 8 does not.
    lastLevelInTierFinished = info.levelIdx == sim::Game::GetTierInfoForLevelIndex(info.levelIdx).levelEndIdx;
    ChangeState(EGameUIState::EndScreen);
}

// Switches between InGame and Paused and ignores a press in other states, so it cannot resume a
// game that another screen has paused.
void GameUi::button_Pause()
{
    if (gameUiState == EGameUIState::Paused) {
        ChangeState(EGameUIState::InGame);
        sim::Game::Instance().UnPauseGame();
    } else if (gameUiState == EGameUIState::InGame) {
        ChangeState(EGameUIState::Paused);
        sim::Game::Instance().PauseGame();
    }
}

void GameUi::button_Start()
{
    if (GameController* controller = GameController::Instance()) {
        controller->StartGame();
    }
    // Clears the screen for the flight to the start position; the next screen appears when the
    // game reports GameProgress.
    ChangeState(EGameUIState::Disabled);
}

void GameUi::OnButtonSettingsClicked()
{
    ChangeState(EGameUIState::SettingsMenu);
    sim::Game::Instance().PauseGame();
}

void GameUi::OnButtonResumeClicked()
{
    ChangeState(EGameUIState::InGame);
    sim::Game::Instance().UnPauseGame();
}

void GameUi::OnButtonRestartClicked()
{
    // The restart comes last, so that a screen change caused by the loading level is not
    // overwritten by Disabled.
    ActivateMetamap();
    ChangeState(EGameUIState::Disabled);
    sim::Game::Instance().RestartLevel();
}

void GameUi::OnButtonHomeClicked()
{
    ChangeState(EGameUIState::Disabled);
    // Keeps the battle from running on behind the map.
    sim::Game::Instance().PauseGame();
    ActivateMetamap();
}

void GameUi::EndScreenNextClicked()
{
    ActivateMetamap();
    ChangeState(EGameUIState::Disabled);
    // Last for the same reason as in the restart: events of the new level must find the screen
    // already disabled.
    sim::Game::Instance().LoadNextLevel();
}

void GameUi::ActivateMetamap()
{
    if (metamapUI != nullptr) {
        metamapUI->Activate();
    }
}

void GameUi::OnShowUISettingsChanged(bool show)
{
    // Switches only the whole object. ChangeState keeps the parts below it current even while the
    // setting is off, so turning it on shows what the present state needs.
    GetGameObject().SetActive(show);
}

} // namespace screens
