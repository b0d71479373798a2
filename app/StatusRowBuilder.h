#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace screens {
class PlayerUnitStatusController;
} // namespace screens

namespace app {

class UiKit;

// The army status row at the top left: one panel per faction in FACTIONS,
// made from a template by the controller.
screens::PlayerUnitStatusController* BuildStatusRow(const UiKit& ui, engine::GameObject* canvas);

} // namespace app
