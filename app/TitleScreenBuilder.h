#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class TitleScreen;
class TopLevelUI;
} // namespace screens

namespace app {

class UiKit;

// The splash picture on the top-level canvas, hidden until the controller
// shows it.
void BuildSplash(const UiKit& ui, engine::GameObject* canvas, screens::TopLevelUI& top);

// The title screen on its canvas: the picture, the level label and Play, and
// the sound settings under the settings button.
screens::TitleScreen* BuildTitle(const UiKit& ui, engine::GameObject* canvas);

} // namespace app
