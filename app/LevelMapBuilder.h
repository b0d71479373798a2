#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace levelmap {
class MetamapUI;
} // namespace levelmap

namespace app {

class UiKit;

// The level map screen on its canvas: the scrollable, zoomable map (its
// picture, one marker per level of the level list at the places of
// Map/LevelMapLayout, the trails between them, a fog over every tier after
// the first and one over the places no level uses yet) under the screen's
// buttons (Play, Restart, Options with the volumes, the two debug toggles,
// Unlock all and Reset, and on the desktop Quit, shown once the app gives the
// screen its quit action), the total of stars
// and the reset confirmation. The versus card of a level comes from
// BuildVsScreen. Shown at start-up; the in-battle screens are set as its
// gameUI by the caller.
levelmap::MetamapUI* BuildLevelMap(const UiKit& ui, engine::GameObject* canvas);

} // namespace app
