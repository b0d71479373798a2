/*
 * Keeps a marker and the map's baseCameraPosition in step: a new map moves the marker, and a left
 * drag moves both and commits on release.
 */
#include "editor/CameraInitPosition.h"

#include "editor/LevelEditor.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "simulation/Map.h"

#include <cmath>

namespace editor {

void CameraInitPosition::Awake()
{
    if (levelEditor == nullptr) {
        return;
    }
    m_MapChange = engine::Subscribe(levelEditor->OnMapChange, [this](sim::Map& map) {
        const engine::Vector3 old = GetTransform().Position();
        GetTransform().SetPosition({map.baseCameraPosition.x, map.baseCameraPosition.y, old.z});
    });
}

void CameraInitPosition::OnDestroy()
{
    // The handler captures this, so it must not outlast the component.
    m_MapChange.Reset();
}

// The test is a square: a marker at (2, 3) takes a press at (2.4, 2.6) but not at (2.5, 3).
bool CameraInitPosition::Grabs(engine::Vector2 at) const
{
    const engine::Vector3 p = GetTransform().Position();
    return std::abs(at.x - p.x) <= GRAB_RADIUS && std::abs(at.y - p.y) <= GRAB_RADIUS;
}

void CameraInitPosition::Update()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || levelEditor == nullptr) {
        return;
    }
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Vector2 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f}).XY();
    if (engine::Input::GetMouseButtonDown(0) && !engine::Input::IsPointerOverUI() &&
        levelEditor->Mode() == ELevelEditorMode::Edit && Grabs(world)) {
        selected = true;
    }
    // The mode and the UI are checked at the press only; a drag under way goes on until the button
    // is up.
    if (!selected) {
        return;
    }
    const engine::Vector3 old = GetTransform().Position();
    GetTransform().SetPosition({world.x, world.y, old.z});
    levelEditor->Map().baseCameraPosition = world;
    // The release frame has already written its position, so the committed step holds the final
    // place.
    if (!engine::Input::GetMouseButton(0)) {
        selected = false;
        levelEditor->CommitEdit();
    }
}

} // namespace editor
