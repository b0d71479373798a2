#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class TopLevelUI;
} // namespace screens

namespace app {

class UiKit;

// The splash picture on the top-level canvas, hidden until the controller
// shows it.
void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top);

} // namespace app
