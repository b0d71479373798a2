#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace pres {
class GroundMesh;
}

namespace editor {
class CameraInitPosition;
class LevelEditor;
class LevelEditorUI;
class MapEditUI;
class PlayerInputsEditor;
class TerrainEditor;
class TownEditUI;
} // namespace editor

namespace app {

struct BattleScene;
class EditorSceneryBrush;
class EditorSession;

// What BuildEditorScene made; the objects belong to the scene.
struct EditorScene {
    // The editor's world objects and its canvas, shown only while editing.
    engine::GameObject* root = nullptr;
    engine::GameObject* canvas = nullptr;
    editor::LevelEditor* levelEditor = nullptr;
    editor::LevelEditorUI* ui = nullptr;
    editor::PlayerInputsEditor* input = nullptr;
    editor::TerrainEditor* terrainEditor = nullptr;
    EditorSceneryBrush* sceneryBrush = nullptr;
    editor::MapEditUI* mapEditUI = nullptr;
    editor::TownEditUI* townEditUI = nullptr;
    editor::CameraInitPosition* cameraStart = nullptr;
    pres::GroundMesh* ground = nullptr;
    engine::GameObject* helpUI = nullptr;
    // Switches between editing and playing the edited level.
    EditorSession* session = nullptr;
};

// The level editor as authored, built beside the battle scene (whose camera,
// scene pool and screens it borrows, and in which Play runs the edited
// level): the editor's ground and town views, the camera start marker, the
// editor core, the terrain brush, the editor input, and the panels on their
// own canvas (lists on the left, the scenery list with a weight row per kind, the property panels and warnings on the
// right, the tool bar at the top, the load, save, check and help overlays).
// Built hidden; EditorSession::Enter shows it.
EditorScene BuildEditorScene(engine::Scene& scene, const BattleScene& battle);

} // namespace app
