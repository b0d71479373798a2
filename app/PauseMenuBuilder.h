#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class GameUi;
} // namespace screens

namespace app {

class UiKit;

// The pause menu on the game UI: the blurred, dimmed still of the battlefield
// behind it (screens::Overlay), Resume, Restart, Home and the sound settings.
void BuildPauseMenu(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi);

} // namespace app
