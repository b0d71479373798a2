/*
 * Takes a snapshot of the running game as one JSON object and writes it to a file. Collect starts
 * from the battle model's JSON, gathers the scene's state in a second object and attaches that
 * under "app" at the end. A missing map, end screen, resume offer, replay, camera or tutorial
 * leaves its key out, while the screen name, splash and save notice fall back to "none" or false.
 * Write opens the file before it calls Collect, and reports a failed open or write by exception.
 */
#include "app/StateDump.h"

#include "app/ReplayPlayer.h"
#include "app/ResumeOffer.h"
#include "simulation/sim_tools/ReplayPlayback.h"

#include "app/SaveNotice.h"

#include "app/BattleSceneBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "input/camera/CameraControls.h"
#include "levelmap/LevelRoadWalker.h"
#include "levelmap/MapLevel.h"
#include "levelmap/MapLevelStars.h"
#include "levelmap/MapLevelState.h"
#include "levelmap/MapManager.h"
#include "levelmap/MetamapUI.h"
#include "levelmap/Warfog.h"
#include "screens/EndScreen.h"
#include "screens/GameUi.h"
#include "screens/TopLevelUI.h"
#include "screens/tutorial/TutorialContainer.h"
#include "screens/tutorial/TutorialControllerLegacy.h"
#include "screens/tutorial/TutorialHand.h"
#include "simulation/Game.h"
#include "simulation/Map.h"
#include "simulation/TimeEvents.h"
#include "simulation/Town.h"
#include "simulation/sim_tools/BattleStateJson.h"

#include <fstream>

namespace app {

namespace {

// Looks at the parents too: an active object under an inactive parent counts as hidden, as does a
// null one.
bool Shown(const engine::GameObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}

// The level map: whether it shows, and each marker's state and centre on
// the screen (output pixels) as drawn last.
nlohmann::json Map(const levelmap::MetamapUI& metamap)
{
    nlohmann::json map = {{"shown", metamap.Shown()},
                          {"optionsShown", metamap.OptionsShown()},
                          {"confirmShown", metamap.ConfirmShown()},
                          {"starTotal", levelmap::MetamapUI::StarTotal()}};
    // Declared outside the manager check, so both lists are present, if empty, without a manager;
    // zoom and pinned are then left out.
    nlohmann::json markers = nlohmann::json::array();
    nlohmann::json fogs = nlohmann::json::array();
    if (const levelmap::MapManager* manager = metamap.mapManager) {
        map["zoom"] = manager->Zoom();
        map["pinned"] = manager->PinnedLevel();
        for (const levelmap::MapLevel* level : manager->mapLevels) {
            // A marker without a flag or star part still gets those keys, as an empty string and
            // 0.
            nlohmann::json marker = {{"level", level->levelIndex},
                                     {"locked", level->Locked()},
                                     {"beaten", level->Beaten()},
                                     {"flag", level->flagState != nullptr ? level->flagState->ShownFlag() : ""},
                                     {"stars", level->levelStars != nullptr ? level->levelStars->Shown() : 0}};
            int steps = 0;
            if (level->roadWalker != nullptr && level->roadWalker->GetGameObject().ActiveInHierarchy()) {
                for (const engine::UIImage* step : level->roadWalker->steps) {
                    // The && binds tighter than the ?:, so the sum grows by one for a step that is
                    // both active and more than half opaque. A step at alpha 0.5 or fainter is not
                    // counted, and an inactive walker gives 0 whatever its steps hold.
                    steps += step->GetGameObject().ActiveInHierarchy() && step->GetColor().a > 0.5f ? 1 : 0;
                }
            }
            marker["trailSteps"] = steps;
            // The centre is the rectangle's corner plus half its size: x 100 and width 40 give
            // 120. A marker with no RectTransform gets no x and y keys.
            if (const auto* rect = level->GetComponent<engine::RectTransform>()) {
                const engine::Rect r = rect->ScreenRect();
                marker["x"] = r.x + r.width * 0.5f;
                marker["y"] = r.y + r.height * 0.5f;
            }
            markers.push_back(marker);
        }
        for (const levelmap::Warfog* fog : manager->warFogs) {
            fogs.push_back({{"shown", fog->GetGameObject().ActiveInHierarchy()}, {"disabled", fog->IsDisabled()}});
        }
    }
    map["markers"] = markers;
    map["fogs"] = fogs;
    return map;
}

} // namespace

nlohmann::json StateDump::Collect(const BattleScene& scene, const std::string& result)
{
    sim::Game& game = sim::Game::Instance();
    // The model's keys stay at the top level; scene values go into their own object, so names such
    // as "level" or "speed" can't overwrite one of the model's.
    nlohmann::json state = sim::BattleStateJson::Write(game.Map(), result);
    nlohmann::json app;
    app["screen"] = scene.gameUi != nullptr ? screens::GameUi::StateName(scene.gameUi->State()) : "none";
    if (scene.metamap != nullptr) {
        app["map"] = Map(*scene.metamap);
    }
    // Read from the controller's state, not from whether the picture object is active.
    app["splash"] = scene.topLevelUi != nullptr && scene.topLevelUi->State() == screens::ETopLevelUIState::SplashScreen;
    if (scene.endScreen != nullptr) {
        app["endScreen"] = {{"shown", Shown(&scene.endScreen->GetGameObject())},
                            {"victoryShown", Shown(scene.endScreen->victoryScreen)},
                            {"defeatShown", Shown(scene.endScreen->defeatScreen)}};
    }
    app["saveNotice"] = scene.saveNotice != nullptr && scene.saveNotice->Shown();
    if (scene.resumeOffer != nullptr) {
        app["resumeOffer"] = {{"shown", scene.resumeOffer->Shown()},
                              {"offering", scene.resumeOffer->Offering()},
                              {"message", scene.resumeOffer->Message()}};
    }
    if (scene.replay != nullptr) {
        // The player can exist without a playback; step and steps are then both 0, so a reader
        // must not divide by steps unchecked.
        const sim::ReplayPlayback* playback = scene.replay->Playback();
        app["replay"] = {{"playing", scene.replay->Playing()},
                         {"pace", scene.replay->Speed()},
                         {"step", playback != nullptr ? playback->Position() : 0},
                         {"steps", playback != nullptr ? playback->Total() : 0}};
    }
    // These come from the simulation's static state, so they are present even when the scene's
    // pointers are null.
    app["gameState"] = sim::GameStateName(sim::Game::State());
    app["level"] = sim::Game::Level();
    app["paused"] = sim::Game::Paused();
    app["speed"] = sim::TimeEvents::speed;
    if (scene.camera != nullptr) {
        const engine::Vector3 p = scene.camera->GetTransform().Position();
        app["camera"] = {{"x", p.x},
                         {"y", p.y},
                         {"size", scene.camera->OrthographicSize()},
                         {"overview", scene.cameraControls != nullptr && scene.cameraControls->CameraInOverview()}};
        nlohmann::json points = nlohmann::json::array();
        // Towns are projected from the z = 0 plane. The points depend on the camera, so without
        // one the whole list is missing rather than empty.
        for (const sim::Town* town : game.Map().GetAllTownLikeEntities()) {
            const engine::Vector3 s = scene.camera->WorldToScreenPoint({town->position.x, town->position.y, 0.0f});
            points.push_back({{"id", town->id}, {"x", s.x}, {"y", s.y}, {"attached", town->attachedTownsIds}});
        }
        app["townScreenPoints"] = points;
    }
    if (scene.tutorial != nullptr) {
        nlohmann::json tutorial = {{"shown", Shown(&scene.tutorial->GetGameObject())},
                                   {"page", scene.tutorial->PageIdx()},
                                   {"pages", scene.tutorial->Pages().size()}};
        // The hand belongs to the legacy controller but is reported only inside a present
        // tutorial. Its point is written even while it is hidden, so a reader has to check its
        // "shown" first.
        if (scene.legacyTutorial != nullptr && scene.legacyTutorial->tutorialHand != nullptr) {
            const engine::GameObject& hand = scene.legacyTutorial->tutorialHand->GetGameObject();
            tutorial["hand"] = {{"shown", hand.ActiveInHierarchy()}};
            if (scene.camera != nullptr) {
                const engine::Vector3 s = scene.camera->WorldToScreenPoint(hand.GetTransform().Position());
                tutorial["hand"]["x"] = s.x;
                tutorial["hand"]["y"] = s.y;
            }
        }
        app["tutorial"] = tutorial;
    }
    // The buttons shown now, by object name, in output pixels: a
    // driver of the real page (the browser tests) taps them where they are
    // drawn at its screen shape.
    nlohmann::json buttons = nlohmann::json::array();
    // Without a current scene the list stays empty but is still written.
    if (const engine::Scene* current = engine::Scene::Current(); current != nullptr) {
        for (const engine::Button* button : current->FindObjectsOfType<engine::Button>()) {
            const auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
            if (rect == nullptr) {
                continue;
            }
            const engine::Rect r = rect->ScreenRect();
            // A button without area has no point to tap and is skipped; one that takes no press
            // stays in, with interactable false. Names are not made unique: two buttons named
            // alike give two entries.
            if (r.width <= 0.0f || r.height <= 0.0f) {
                continue;
            }
            buttons.push_back({{"name", button->GetGameObject().Name()},
                               {"x", r.x + r.width / 2.0f},
                               {"y", r.y + r.height / 2.0f},
                               {"width", r.width},
                               {"height", r.height},
                               {"interactable", button->IsInteractable()}});
        }
    }
    app["buttons"] = buttons;
    state["app"] = app;
    return state;
}

void StateDump::Write(const std::filesystem::path& file, const BattleScene& scene, const std::string& result)
{
    // Binary mode keeps the line ends as written on every platform, and trunc replaces the former
    // contents.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw engine::DataError("cannot write the state file \"" + file.string() + "\"");
    }
    out << Collect(scene, result).dump(2) << '\n';
    // Closed before the check: a full disk shows only when the buffer is written.
    out.close();
    // A failed final flush sets the stream's fail state, which also keeps any earlier write error,
    // so this one test covers the whole output.
    if (!out) {
        throw engine::DataError("cannot write the state file \"" + file.string() + "\"");
    }
}

} // namespace app
