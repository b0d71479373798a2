#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace app {

class TuningPanel;
class UiKit;

// The tester's balance sliders at the left edge, hidden: the growth time
// (the slider shows half of popGrowTime), the fight speed and the walking
// speed, each written into its configuration asset as it moves.
TuningPanel* BuildTuningPanel(const UiKit& ui, engine::GameObject* canvas);

} // namespace app
