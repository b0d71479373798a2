#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class GameUi;
} // namespace screens

namespace app {

class UiKit;

// The start screen's group on the game UI: the level banner with the hint,
// and Start.
void BuildStartGroup(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi);

} // namespace app
