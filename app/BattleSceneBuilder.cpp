/*
 * Assembles the whole battle scene in one call and returns pointers to the parts the app needs.
 * Camera, battle views, screens, error display, replay controls and player input are made in that
 * order, because later parts are handed earlier ones. The camera, the game controller and the
 * player inputs are created inactive, given their references and then activated. The helpers in
 * the unnamed namespace make the camera, the game UI and the road strip.
 */
#include "app/BattleSceneBuilder.h"

#include "app/EndScreenBuilder.h"
#include "app/HudBuilder.h"
#include "app/LevelMapBuilder.h"
#include "app/PauseMenuBuilder.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayUiBuilder.h"
#include "app/SaveNotice.h"
#include "app/ScreenLayout.h"
#include "app/SplashScreenBuilder.h"
#include "app/StartScreenBuilder.h"
#include "app/StatusRowBuilder.h"
#include "app/TuningPanelBuilder.h"
#include "app/TutorialBuilder.h"
#include "app/UiKit.h"
#include "engine/camera/Camera.h"
#include "engine/gestures/DragRecognizer.h"
#include "engine/gestures/FingerDownRecognizer.h"
#include "engine/gestures/PinchRecognizer.h"
#include "engine/rendering/SlicedSpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonTransitionsManager.h"
#include "framework/ui/InputHelper.h"
#include "input/camera/CameraControls.h"
#include "input/commands/BattleCommandViews.h"
#include "input/commands/PlayerInputs.h"
#include "input/cursor/TownCursor.h"
#include "levelmap/MetamapUI.h"
#include "presentation/ArtCatalogue.h"
#include "screens/EndScreen.h"
#include "screens/GameController.h"
#include "screens/GameUi.h"
#include "screens/PauseMenuUI.h"
#include "screens/TopLevelUI.h"
#include "screens/tutorial/TutorialControllerLegacy.h"
#include "simulation/Configs.h"

#include <string>

namespace app {

namespace {

constexpr engine::Color GROUND{0.36f, 0.52f, 0.30f, 1.0f};

// Returns the camera and passes its controls back through `controlsOut`, because the game
// controller, the player inputs and the town cursor are given them later.
engine::Camera* BuildCamera(engine::Scene& scene, controls::CameraControls*& controlsOut)
{
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    // Inactive while it is put together, so the controls have their map size and camera before the
    // object becomes active.
    object->SetActive(false);
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(GROUND);
    auto* drag = object->AddComponent<engine::DragRecognizer>();
    auto* pinch = object->AddComponent<engine::PinchRecognizer>();
    auto* fingerDown = object->AddComponent<engine::FingerDownRecognizer>();
    auto* controls = object->AddComponent<controls::CameraControls>();
    // Keeps an address and not a copy, so the object behind Configs::MapSize() must outlive the
    // controls.
    controls->mapSize = &sim::Configs::MapSize();
    controls->mainCamera = camera;
    object->SetActive(true);
    controls->BindGestures(drag, pinch, fingerDown);
    controlsOut = controls;
    return camera;
}

// Builds the game screens under `canvas` and leaves them hidden. The GameUi component is added
// before the part builders run because each of them takes it, and the pointers read by the hiding
// loop must be set by the time they finish.
screens::GameUi* BuildGameUi(const UiKit& ui, engine::Scene& scene, engine::GameObject* canvas,
                             levelmap::MetamapUI* metamap, TutorialParts& tutorial)
{
    screens::GameUi* gameUi = nullptr;
    // `gameUi` is assigned inside the callback and used straight after, so the callback has to
    // have run by the time Instantiate() returns.
    scene.Instantiate(
        [&](engine::Scene&, engine::GameObject* parent) {
            engine::GameObject* root = ui.Stretched(parent, "GameUi");
            gameUi = root->AddComponent<screens::GameUi>();
            gameUi->metamapUI = metamap;
            BuildStartGroup(ui, root, *gameUi);
            BuildHud(ui, root, *gameUi);
            BuildPauseMenu(ui, root, *gameUi);
            BuildEndScreen(ui, root, *gameUi);
            tutorial = BuildTutorial(ui, root, *gameUi);
            return root;
        },
        canvas);
    // Disabled until a level is ready: nothing of it shows.
    for (engine::GameObject* part :
         {gameUi->startButton, gameUi->pauseGameButton, gameUi->speedButton, gameUi->blurOverlay,
          &gameUi->settingsMenuUI->GetGameObject(), &gameUi->endScreen->GetGameObject()}) {
        // Each part is switched off by itself, as well as the root below, so showing the root
        // later does not show them all at once.
        part->SetActive(false);
    }
    gameUi->GetGameObject().SetActive(false);
    return gameUi;
}

// The strip laid along the road a drag points at, over the road and under
// the towns; hidden until a drag shows it.
engine::SlicedSpriteRenderer* BuildWayHighlight(engine::Scene& scene, engine::GameObject* parent)
{
    engine::GameObject* object = scene.CreateGameObject("WayHighlight", parent);
    object->GetTransform().SetPosition({0.0f, 0.0f, -0.05f});
    auto* strip = object->AddComponent<engine::SlicedSpriteRenderer>();
    strip->SetSortingLayerName("Roads");
    strip->SetSortingOrder(2);
    // The bar's fill is drawn from its left end; the strip is placed by its
    // middle, half-way between the two towns.
    engine::Sprite fill = pres::ArtCatalogue::Instance().Get("bar/fill");
    // `fill` is a local copy, so moving its pivot to the middle does not alter the catalogue's
    // sprite.
    fill.pivot = {0.5f, 0.5f};
    strip->SetSprite(fill);
    strip->SetColor({1.0f, 0.95f, 0.6f, 0.55f});
    strip->SetSize({1.0f, 0.3f});
    object->SetActive(false);
    return strip;
}

} // namespace

BattleScene BuildBattleScene(engine::Scene& scene, SDL_Renderer* renderer)
{
    BattleScene built;
    // First, so that it routes the pointer before anything asks about it.
    engine::GameObject* eventSystem = scene.CreateGameObject("EventSystem");
    eventSystem->AddComponent<engine::EventSystem>();
    eventSystem->AddComponent<fw::InputHelper>();
    built.camera = BuildCamera(scene, built.cameraControls);
    built.views = pres::InstallBattleViews(scene, renderer);

    engine::GameObject* screensRoot = scene.CreateGameObject("Screens");
    auto* fonts = screensRoot->AddComponent<FontSet>();
    const UiKit ui(scene, *fonts);

    // The last argument stacks the canvases: 10 for the game, 20 for the map, 30 for the splash
    // and 40 for errors, so the splash covers the map and errors cover the splash.
    engine::GameObject* topCanvas = UiKit::Canvas(scene, screensRoot, "TopLevelCanvas", 30);
    built.topLevelUi = topCanvas->AddComponent<screens::TopLevelUI>();
    BuildSplash(ui, topCanvas, *built.topLevelUi);
    // A menu of no buttons: while the splash shows it takes the keys, so the
    // key that ends the splash does not also press the map's Play under it.
    built.topLevelUi->splashScreen->AddComponent<fw::ButtonTransitionsManager>();

    // The controller starts the game's one-time set-up (the level statistics
    // listen to level ends before the screens do) and the splash.
    engine::GameObject* controllerObject = scene.CreateGameObject("GameController");
    // Held inactive until its map size and camera controls are set, so they are in place before
    // the controller starts work.
    controllerObject->SetActive(false);
    built.gameController = controllerObject->AddComponent<screens::GameController>();
    built.gameController->mapSize = &sim::Configs::MapSize();
    built.gameController->cameraControls = built.cameraControls;
    controllerObject->SetActive(true);

    engine::GameObject* gameCanvas = UiKit::Canvas(scene, screensRoot, "GameCanvas", 10);
    built.status = BuildStatusRow(ui, gameCanvas);
    engine::GameObject* mapCanvas = UiKit::Canvas(scene, screensRoot, "MapCanvas", 20);
    built.metamap = BuildLevelMap(ui, mapCanvas);
    TutorialParts tutorial;
    // Fills `tutorial` as well, so this call must come before the tutorial is installed and before
    // its legacy controller is given to the player inputs.
    built.gameUi = BuildGameUi(ui, scene, gameCanvas, built.metamap, tutorial);
    InstallTutorial(scene, tutorial);
    built.tutorial = tutorial.container;
    built.legacyTutorial = tutorial.legacy;
    // The map and the game UI point at each other. The map is made first, so its half of the link
    // can only be set once the game UI exists.
    built.metamap->gameUI = built.gameUi;
    built.pauseMenu = built.gameUi->settingsMenuUI;
    built.endScreen = built.gameUi->endScreen;
    built.tuning = BuildTuningPanel(ui, gameCanvas);

    // Errors over everything: a dark panel with the text, and a close button
    // that clears it. Both start hidden; the error logger shows them.
    engine::GameObject* errorCanvas = UiKit::Canvas(scene, screensRoot, "ErrorCanvas", 40);
    built.errorLabel = ui.Element(errorCanvas, "ErrorText", {0.5f, 0.0f}, {0.0f, 12.0f}, {1220.0f, 300.0f});
    ui.Panel(built.errorLabel, true);
    // The text area is 40 narrower and 30 lower than the 1220 by 300 panel, which leaves 20 at
    // each side and 15 above and below when centred.
    ui.Label(built.errorLabel, "Message", "", 15.0f, engine::Color{1.0f, 0.85f, 0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
             {1180.0f, 270.0f}, engine::EHorizontalAlign::Left);
    engine::Button* clear =
        ui.RoundButton(errorCanvas, "ClearErrors", "icon/close", {1.0f, 0.0f}, {-36.0f, 290.0f}, 56.0f, [] {});
    built.errorClearButton = &clear->GetGameObject();
    built.errorLabel->SetActive(false);
    built.errorClearButton->SetActive(false);

    // The one message about progress that cannot be saved: a banner at the
    // top with its close button, hidden until a save fails.
    built.saveNotice = errorCanvas->AddComponent<SaveNotice>();
    engine::GameObject* banner = ui.Element(errorCanvas, "SaveNotice", {0.5f, 1.0f}, {0.0f, -12.0f}, {900.0f, 92.0f});
    ui.Panel(banner, true);
    built.saveNotice->message = ui.Label(banner, "Message", "", 22.0f, UiKit::CREAM, {0.0f, 0.5f}, {24.0f, 0.0f},
                                         {790.0f, 84.0f}, engine::EHorizontalAlign::Left);
    // With its pivot at the left middle the label is placed by its left edge: it covers 24 to 814
    // of the banner's 900 width and leaves the right end to the close button.
    built.saveNotice->message->GetGameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    // The handler outlives this call, so it captures a copy of the pointer; a reference to the
    // local `built` would dangle.
    SaveNotice* notice = built.saveNotice;
    ui.RoundButton(banner, "Dismiss", "icon/close", {1.0f, 0.5f}, {-46.0f, 0.0f}, 56.0f,
                   [notice] { notice->button_Dismiss(); });
    banner->SetActive(false);
    built.saveNotice->banner = banner;

    const ReplayUi replayUi = BuildReplayUi(ui, errorCanvas);
    built.replay = replayUi.player;
    // Tells the replay player whether a battle is on screen: the paused, settings and tutorial
    // states count as well as play itself, and any other state does not. The UI pointer is copied
    // into the lambda, as with the banner's handler.
    built.replay->battleShown = [ui = built.gameUi] {
        using State = screens::GameUi::EGameUIState;
        const State state = ui->State();
        return state == State::InGame || state == State::Paused || state == State::SettingsMenu ||
               state == State::Tutorial;
    };
    built.resumeOffer = replayUi.resumeOffer;

    engine::GameObject* inputObject = scene.CreateGameObject("PlayerInputs");
    // The inputs get their camera controls, views, tutorial controller and strip while inactive,
    // so these are in place before the first input is handled.
    inputObject->SetActive(false);
    auto* views = inputObject->AddComponent<controls::BattleCommandViews>();
    built.playerInputs = inputObject->AddComponent<controls::PlayerInputs>();
    built.playerInputs->cameraControls = built.cameraControls;
    built.playerInputs->views = views;
    built.playerInputs->tutorialControllerLegacy = tutorial.legacy;
    // The strip is parented to the root of the battle views, so those must have been installed by
    // now.
    built.playerInputs->wayHighlight = BuildWayHighlight(scene, built.views.root);
    inputObject->SetActive(true);
    // This condition is stricter than the replay player's: it holds in the InGame state alone, so
    // it is false while the battle is paused or in the tutorial state.
    controls::TownCursor::Install(scene, *built.playerInputs, built.cameraControls,
                                  [ui = built.gameUi] { return ui->State() == screens::GameUi::EGameUIState::InGame; });
    return built;
}

} // namespace app
