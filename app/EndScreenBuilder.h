#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class GameUi;
} // namespace screens

namespace app {

class UiKit;

// The end screen on the game UI: the victory and defeat titles with their
// flags, the stars, the finish time, a statistics row per faction, and
// Restart, Home and Next (or Home on the last level of a tier).
void BuildEndScreen(const UiKit& ui, engine::GameObject* root, screens::GameUi& gameUi);

} // namespace app
