#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace screens {
class GameUi;
class TutorialContainer;
class TutorialControllerLegacy;
class TutorialInstaller;
} // namespace screens

namespace app {

class UiKit;

// What BuildTutorial made; the objects belong to the scene.
struct TutorialParts {
    screens::TutorialContainer* container = nullptr;
    screens::TutorialInstaller* installer = nullptr;
    screens::TutorialControllerLegacy* legacy = nullptr;
};

// The tutorial of the in-battle screens under the game UI's root: the
// container (a light shade over the battlefield, the cat who speaks, the
// three bubbles and the next, previous and close buttons), the page
// templates that level assets name in their "tutorialPages", the binding
// set-up that makes the pages for each level, and, in the world, the first
// level's hint hand with its trail, cross, double-tap clip and the tutorial
// clip. The bindings are installed into the scene's dependency container
// (the first SceneContext that has run; else the tutorial gets a context of
// its own). Sets the game UI's tutorial container. Call inside the game UI's
// builder, so the game UI wakes with it.
TutorialParts BuildTutorial(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi);

// Installs the tutorial's bindings (after the scene's objects exist).
void InstallTutorial(engine::Scene& scene, const TutorialParts& parts);

// The names of the page templates, in a fixed order.
std::vector<std::string> TutorialPageTemplateNames();

} // namespace app
