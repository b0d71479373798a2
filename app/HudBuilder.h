#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class GameUi;
} // namespace screens

namespace app {

class UiKit;

// The battle's round buttons at the top right (pause with its icon and the
// Paused banner, the pause menu, the speed toggle) on the game UI.
void BuildHud(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi);

} // namespace app
