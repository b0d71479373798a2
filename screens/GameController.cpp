/*
 * Connects the simulation's level events with sound, camera and the top-level screen. Awake
 * subscribes, runs the one-time set-up and shows the splash; a level start then pauses the game,
 * StartGame sends the camera off, and a level end plays its sound and pauses again. The instance
 * pointer and the start event are shared by the whole class rather than held by one component.
 */
#include "screens/GameController.h"

#include "engine/core/AudioList.h"
#include "engine/core/ClassWide.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "input/camera/CameraControls.h"
#include "screens/TopLevelUI.h"
#include "simulation/Configs.h"
#include "simulation/Game.h"
#include "simulation/SyncManager.h"
#include "simulation/config/GameConfig.h"
#include "simulation/config/SharedVector2.h"

namespace screens {

namespace {

GameController* s_Instance = nullptr;

engine::Event<float>& LevelStartsInTime()
{
    // A static inside the function is built on first use, so the event exists for a caller that
    // runs early during static initialisation.
    static engine::Event<float> event;
    return event;
}

// The constant exists for the side effect of its initialiser, which registers a callback that
// forgets the instance and clears the event's subscribers.
const bool registered = engine::ClassWide::Register("GameController", [] {
    s_Instance = nullptr;
    LevelStartsInTime().Clear();
});

} // namespace

engine::Event<float>& GameController::OnLevelStartsInTime()
{
    return LevelStartsInTime();
}

GameController* GameController::Instance()
{
    // A component already marked for destruction counts as gone, so the search below starts afresh
    // instead of returning it.
    if (s_Instance != nullptr && !s_Instance->IsDestroyRequested()) {
        return s_Instance;
    }
    s_Instance = nullptr;
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    if (auto* found = scene->FindObjectOfType<GameController>(true)) {
        s_Instance = found;
        return found;
    }
    s_Instance = scene->CreateGameObject("GameController")->AddComponent<GameController>();
    return s_Instance;
}

void GameController::Awake()
{
    if (s_Instance == nullptr) {
        s_Instance = this;
    }
    if (mapSize == nullptr) {
        mapSize = &sim::Configs::MapSize();
    }
    game = &sim::Game::Instance();
    m_Subscriptions.emplace_back(game->OnMapSizeLoad,
                                 game->OnMapSizeLoad.Subscribe([this](engine::Vector2 size) { UpdateMapSize(size); }));
    m_Subscriptions.emplace_back(game->OnLevelStart, game->OnLevelStart.Subscribe([this] {
        // The start-up music is authored to loop: it ends where the level's
        // own music begins, instead of playing on under it for the whole run.
        if (startupMusicHandle && startupMusicHandle->IsValid()) {
            startupMusicHandle->Stop();
        }
        startupMusicHandle.reset();
        PauseGamePreStart();
    }));
    m_Subscriptions.emplace_back(game->OnLevelEnd,
                                 game->OnLevelEnd.Subscribe([this](sim::LevelEndInfo info) { OnLevelEnd(info); }));
    // Runs after the subscriptions above, so that a level or map-size event raised during the
    // set-up already reaches the handlers.
    game->OneTimeStart();
    startupMusicHandle = sim::GameAudio().PlayAudio(engine::AudioList::FIRSTTIMEAPPSTARTMUSIC);
    if (TopLevelUI* top = TopLevelUI::Instance()) {
        top->SetSplashScreenTimeout(sim::Configs::GameConfig().StartSplashScreenTimeout);
        // The very first launch shows the splash as authored.
        top->SetSplashScreenSkippable(sim::SyncManager::GetInt(LAUNCHED_BEFORE_KEY, 0) != 0);
        top->ChangeState(ETopLevelUIState::SplashScreen);
    }
    // Written only after the read above; the other way round, the very first launch would count as
    // a repeated one and its splash could be skipped.
    sim::SyncManager::SetInt(LAUNCHED_BEFORE_KEY, 1);
}

void GameController::OnDestroy()
{
    // Only the recorded component clears the pointer, so destroying another one leaves the
    // instance in place.
    if (s_Instance == this) {
        s_Instance = nullptr;
    }
}

void GameController::UpdateMapSize(engine::Vector2 size)
{
    if (mapSize != nullptr) {
        mapSize->SetValue(size);
    }
}

void GameController::PauseGamePreStart()
{
    game->PauseGame();
    if (cameraControls != nullptr) {
        cameraControls->SetCameraPositionToMapOverview();
    }
}

void GameController::OnLevelEnd(sim::LevelEndInfo info)
{
    // The handle is kept so that StartGame can cut off the sound if the next run begins while it
    // still plays.
    victoryClipHandle =
        sim::GameAudio().PlayAudio(info.victory ? engine::AudioList::VICTORY : engine::AudioList::DEFEAT);
    game->PauseGame();
}

// Announces the flight before it starts. With a camera this method leaves the game paused and does
// not resume it itself.
void GameController::StartGame()
{
    OnLevelStartsInTime().Raise(START_FLIGHT_TIME);
    if (cameraControls != nullptr) {
        cameraControls->MoveCameraToStartLocation(START_FLIGHT_TIME);
    } else {
        // Without a camera there is no flight whose end resumes the game.
        game->UnPauseGame();
    }
    // Ends the result sound of the previous run; the reset makes this happen only once per sound.
    if (victoryClipHandle) {
        victoryClipHandle->Stop();
        victoryClipHandle->Release();
        victoryClipHandle.reset();
    }
}

} // namespace screens
