#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "screens/IMetamapUI.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Toggle;
} // namespace engine

namespace screens {
class GameUi;
class VolumeSettingsUI;
class VsScreen;
} // namespace screens

namespace levelmap {

class MapManager;
class PlayerStatsPanel;

// The level map screen between battles: the map and its buttons. Play
// resumes a level left through Home (still loaded and not ended), else loads
// the level after the highest beaten (the last level once every level is
// beaten). Whenever a level has been loaded (Play, a marker, restart, next
// level) it makes the level's versus card through `vsScreenFactory`; the
// card fades in, fades this screen out and ends in the start screen of the
// in-battle flow. With no card for the level the screen hides and the start
// screen shows at once. Activate (called by the in-battle screens on
// restart, home and next) shows it again. It also carries Restart, the
// options panel (volumes and two debug toggles), Unlock all, Reset (after a
// confirmation: the stored list of beaten levels is emptied and the
// player's progress re-read; the stars stay, and the markers show the reset
// the next time the map is built), the total of stars and, on the desktop,
// Quit. Escape closes the confirmation, else the options; with neither open
// it does nothing. The debug setting ShowUI hides Play, Restart and Options
// unless a battle runs. A component of the screen's root object; every
// reference is authoring data set before it wakes. Changes the game only
// through Game's and Player's operations.
class MetamapUI : public engine::Component, public screens::IMetamapUI {
public:
    using VsScreenFactory =
        std::function<screens::VsScreen*(engine::GameObject* parent, const std::string& templateName)>;

    screens::GameUi* gameUI = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* unlockAllButton = nullptr;
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* optionsButton = nullptr;
    engine::GameObject* resetButton = nullptr;
    engine::GameObject* quitButton = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    // A fade of the screen's own that nothing starts: the versus card fades
    // the screen out.
    float fadeOutTime = 0.5f;
    float fadeOutDelay = 0.0f;
    engine::GameObject* options = nullptr;
    engine::GameObject* resetConfirm = nullptr;
    engine::Toggle* showEnemyMovesToggle = nullptr;
    engine::Toggle* showPlayerMovesToggle = nullptr;
    engine::GameObject* mapTransform = nullptr;
    MapManager* mapManager = nullptr;
    engine::Text* starCountLabel = nullptr;
    screens::VolumeSettingsUI* volumeSettings = nullptr;
    PlayerStatsPanel* statistics = nullptr;
    screens::VsScreen* vsScreen = nullptr;
    VsScreenFactory vsScreenFactory;
    // Ends the program (the app's quit); without one there is no Quit.
    std::function<void()> quitAction;

    void button_Play();
    void button_UnlockAll();
    void button_Restart_Game();
    void button_Reset_Saves();
    // Asks before Reset: shows the confirmation.
    void button_Reset();
    void CancelReset();
    void ToggleOptions(bool on);
    void button_Options() { ToggleOptions(!OptionsShown()); }
    // Opens the player's statistics over the options.
    void button_Statistics();
    void CloseStatistics();
    void button_Quit();
    void Activate() override;
    // Ends the versus card now, as if it had faded out (skipping the intro).
    void FinishVsScreen();
    // Closes what Escape closes; false when nothing was open.
    bool Back();

    bool Shown() const;
    bool OptionsShown() const;
    bool ConfirmShown() const;
    bool StatisticsShown() const;
    // The stars of every level's best win, and the most there are.
    static int StarTotal();
    static int StarMaximum();
    void RefreshStarCount();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnLevelStart();
    void OnVsScreenFadeOutEnd();
    void OnShowUiDebugSettingChanged(bool showUi);
    void Hide();
    void CentreOnCurrentLevel();

    engine::Subscription m_LevelStart;
    engine::Subscription m_VsFadeOutEnd;
    engine::Subscription m_VsRemoved;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace levelmap
