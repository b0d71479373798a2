#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "simulation/GameState.h"
#include "simulation/LevelEndInfo.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace screens {

class EndScreen;
class IMetamapUI;
class ITutorialContainer;
class PauseMenuUI;
class PlayerUnitStatusController;

// The in-battle screen root: a state machine that shows exactly one
// arrangement of controls at a time (start button, in-game controls, pause,
// pause menu, end screen, tutorial), follows the game's state and level end,
// and turns button presses into game commands. ChangeState is the only way
// the screen changes. The references are authoring data set by the scene
// builder before the component wakes (any may stay null); the status panels
// are found under the parent object. Without a tutorial container the
// tutorial state ends at once. Escape goes back one step (Back); Space and P
// pause and resume (TogglePause). Changes
// the game only through Game's and GameController's operations.
class GameUi : public engine::Component {
public:
    enum class EGameUIState : std::int32_t {
        Start = 0,
        Disabled = 1,
        Paused = 2,
        SettingsMenu = 3,
        InGame = 4,
        EndScreen = 5,
        Tutorial = 6
    };

    IMetamapUI* metamapUI = nullptr;
    engine::GameObject* startButton = nullptr;
    EndScreen* endScreen = nullptr;
    engine::GameObject* blurOverlay = nullptr;
    PauseMenuUI* settingsMenuUI = nullptr;
    engine::GameObject* pauseGameButton = nullptr;
    engine::GameObject* speedButton = nullptr;
    ITutorialContainer* tutorialContainer = nullptr;

    engine::GameObject* SpeedButton() const { return speedButton; }
    engine::GameObject* PauseGameButton() const { return pauseGameButton; }
    EGameUIState State() const { return gameUiState; }
    bool GameEndVictory() const { return gameEndVictory; }
    bool LastLevelInTierFinished() const { return lastLevelInTierFinished; }
    const std::vector<PlayerUnitStatusController*>& StatusControllers() const { return _playerUnitStatusControllers; }

    // The state's enum name ("InGame").
    static const char* StateName(EGameUIState state);

    // Fails with ArgumentOutOfRangeError ("gameUIState") for a value outside
    // the enum, after everything was hidden.
    void ChangeState(EGameUIState state);

    void button_Pause();
    void button_Start();
    void OnButtonSettingsClicked();
    void OnButtonRestartClicked();
    // Home (the pause menu's or the end screen's): the level map shows.
    void OnButtonHomeClicked();
    // Raised when the player gives a running battle up for the level map
    // (the pause menu's Home), before the map shows.
    engine::Event<> OnLeftBattle;
    void OnButtonResumeClicked();
    // What Escape does: in battle it opens the pause menu, from the pause
    // menu or the pause it resumes, from the start screen it goes back to
    // the map; elsewhere nothing. False when it did nothing.
    bool Back();
    // What Space and P do: in battle they pause it (the pause banner, no
    // menu), from the pause or the pause menu they resume; elsewhere
    // nothing. False when it did nothing.
    bool TogglePause();

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    void OnGameStateChanged(sim::EGameState state);
    void ActivateEndScreen(sim::LevelEndInfo info);
    void OnTutorialFinished();
    void EndScreenNextClicked();
    void OnShowUISettingsChanged(bool show);
    void ActivateMetamap();

    std::vector<PlayerUnitStatusController*> _playerUnitStatusControllers;
    EGameUIState gameUiState = EGameUIState::Disabled;
    bool gameEndVictory = false;
    bool lastLevelInTierFinished = false;
    bool init = false;
    std::vector<engine::Subscription> m_Subscriptions;
    // Debug-setting handlers are never unregistered; they check this.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace screens
