#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "simulation/GameAudio.h"
#include "simulation/LevelEndInfo.h"

#include <vector>

namespace controls {
class CameraControls;
}

namespace sim {
class Game;
class SharedVector2;
} // namespace sim

namespace screens {

// The scene component that enters the battle scene. When it is created it
// takes the single Game, follows its map-size, level-start and level-end
// events, runs the game's one-time set-up, plays the start-up music and puts
// the top-level screen into its splash state (skippable once the stored
// settings remember an earlier launch; it records this one). It turns a level start into a
// pause with the whole map in view, the start button into the flight to the
// start position (announced through OnLevelStartsInTime), and a level end
// into the victory or defeat sound and a pause. One per battle scene; the
// map-size value and the camera controls are authoring data set before it
// wakes (the map size defaults to Configs::MapSize()). It changes the game
// only through Game's pause operations and the camera.
class GameController : public engine::Component {
public:
    static constexpr float START_FLIGHT_TIME = 1.5f;
    // The stored setting that remembers that the program was launched before.
    static constexpr const char* LAUNCHED_BEFORE_KEY = "launchedBefore";

    sim::SharedVector2* mapSize = nullptr;
    controls::CameraControls* cameraControls = nullptr;

    // Class-wide: raised by StartGame with the seconds until play resumes.
    static engine::Event<float>& OnLevelStartsInTime();

    // The recorded component; else the one in the current scene; else a new
    // object "GameController" with one. Null when there is no scene.
    static GameController* Instance();

    void StartGame();

    sim::Game* GetGame() const { return game; }
    const sim::AudioClipHandle& VictoryClipHandle() const { return victoryClipHandle; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateMapSize(engine::Vector2 size);
    void PauseGamePreStart();
    void OnLevelEnd(sim::LevelEndInfo info);

    sim::Game* game = nullptr;
    sim::AudioClipHandle victoryClipHandle;
    // The start-up music, until the first level starts.
    sim::AudioClipHandle startupMusicHandle;
    std::vector<engine::Subscription> m_Subscriptions;
};

} // namespace screens
