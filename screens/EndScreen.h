#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {
class GameObject;
class UIImage;
} // namespace engine

namespace screens {

class ArmyChart;
class StatsUi;

// The level result panel: the victory or the defeat picture, the statistics,
// the army-over-time chart, and the navigation buttons (restart, replay of the battle just played,
// next level and home, or only home after the last level of a tier). Its buttons call button_Restart,
// button_Next and button_Home, which raise the events GameUi listens to. The
// flag images show the player's flag for a victory and the flag of the
// faction holding most towns for a defeat. References are authoring data; any
// may stay null. Never touches the game itself.
class EndScreen : public engine::Component {
public:
    engine::Event<> EndScreenRestartClicked;
    engine::Event<> EndScreenNextClicked;
    engine::Event<> EndScreenHomeClicked;
    engine::Event<> EndScreenReplayClicked;

    engine::GameObject* homeButton = nullptr;
    engine::GameObject* nextLevelButton = nullptr;
    engine::GameObject* homeOnLastLevelInTierButton = nullptr;
    engine::GameObject* replayButton = nullptr;
    engine::GameObject* victoryScreen = nullptr;
    engine::GameObject* defeatScreen = nullptr;
    engine::UIImage* victoryFlag = nullptr;
    engine::UIImage* defeatFlag = nullptr;
    StatsUi* statsUi = nullptr;
    ArmyChart* armyChart = nullptr;

    void SetEnd(bool victory);
    void SetLastLevelInTierFinishedMode(bool set);
    // Replay shows only for a battle that has a record to play (not for a
    // level played from its own text, the editor's).
    void SetReplayAvailable(bool available);

    void button_Restart() { EndScreenRestartClicked.Raise(); }
    void button_Next() { EndScreenNextClicked.Raise(); }
    void button_Home() { EndScreenHomeClicked.Raise(); }
    void button_Replay() { EndScreenReplayClicked.Raise(); }

private:
    void ShowFlags(bool victory);

    // Home's place beside Replay, as built.
    std::optional<engine::Vector2> m_HomePlace;
};

} // namespace screens
