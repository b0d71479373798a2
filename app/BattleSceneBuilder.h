#pragma once

#include "presentation/BattleViews.h"

struct SDL_Renderer;

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace controls {
class CameraControls;
class PlayerInputs;
} // namespace controls

namespace screens {
class EndScreen;
class GameController;
class GameUi;
class PauseMenuUI;
class PlayerUnitStatusController;
class TopLevelUI;
class TutorialContainer;
class TutorialControllerLegacy;
} // namespace screens

namespace levelmap {
class MetamapUI;
} // namespace levelmap

namespace app {

class ReplayPlayer;
class ResumeOffer;
class SaveNotice;

class TuningPanel;

// What BuildBattleScene made; the objects belong to the scene.
struct BattleScene {
    engine::Camera* camera = nullptr;
    controls::CameraControls* cameraControls = nullptr;
    screens::GameController* gameController = nullptr;
    controls::PlayerInputs* playerInputs = nullptr;
    screens::TopLevelUI* topLevelUi = nullptr;
    levelmap::MetamapUI* metamap = nullptr;
    screens::GameUi* gameUi = nullptr;
    screens::PauseMenuUI* pauseMenu = nullptr;
    screens::EndScreen* endScreen = nullptr;
    screens::PlayerUnitStatusController* status = nullptr;
    // The tutorial pages' container and the first level's hint hand.
    screens::TutorialContainer* tutorial = nullptr;
    screens::TutorialControllerLegacy* legacyTutorial = nullptr;
    // The error display's label (an engine::Text) and clear button (an
    // engine::Button), built hidden; the error logger shows them.
    engine::GameObject* errorLabel = nullptr;
    engine::GameObject* errorClearButton = nullptr;
    // The banner that says progress could not be saved; the settings auto-save
    // tells it about every save.
    SaveNotice* saveNotice = nullptr;
    // The tester's balance sliders, hidden until the debug panel shows them.
    TuningPanel* tuning = nullptr;
    // The replay player with its controls, and the offer to continue a
    // battle left in the middle.
    ReplayPlayer* replay = nullptr;
    ResumeOffer* resumeOffer = nullptr;
    pres::BattleViews views;
};

// The battle scene as authored: the event system, the camera with its
// gesture recognisers and controls, the game controller, the battlefield
// views, the player's commands, and the screens (splash, the level map, the
// in-battle screens with the army status row) on canvases scaled from a
// 1280 x 720 reference. The game controller starts the game's one-time set-up
// and the splash; the map's Play or a marker loads a level. Without a renderer (tests)
// everything is built without pictures. Call once per scene, after the
// stored settings are open.
BattleScene BuildBattleScene(engine::Scene& scene, SDL_Renderer* renderer = nullptr);

} // namespace app
