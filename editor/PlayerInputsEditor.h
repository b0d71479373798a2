#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace sim {
class Town;
}

namespace editor {

class CameraInitPosition;
class LevelEditor;
class MapEditUI;
class TownEditUI;

// The editor's mouse and keys outside the panels: a left press on a town
// selects it (the town panel opens), a press on empty ground deselects it
// (the map panel opens) and a drag from there pans the camera; a drag from
// one town released on another links them by a road; U moves the selected
// town's labels to the next side; Delete removes it; the wheel zooms;
// Escape cancels a placement. A press that starts over a panel does none of
// this. Owns nothing; every change goes through the LevelEditor.
class PlayerInputsEditor : public engine::Component {
public:
    static constexpr float TOWN_RAY_LENGTH = 50.0f;
    static constexpr float MIN_ZOOM = 2.0f;
    static constexpr float MAX_ZOOM = 14.0f;
    // What the panels cover at each edge of the screen, in canvas units (the
    // screen layout sets them); FrameMap shows the field in the rest.
    float coverLeft = 266.0f;
    float coverRight = 286.0f;
    float coverTop = 112.0f;
    float coverBottom = 0.0f;

    // Authoring data.
    LevelEditor* levelEditor = nullptr;
    TownEditUI* townEditUI = nullptr;
    MapEditUI* mapEditUI = nullptr;
    CameraInitPosition* cameraInitPosition = nullptr;
    engine::GameObject* helpUI = nullptr;

    sim::Town* SelectedTown() const { return m_SelectedTown; }
    bool SelectMode() const { return m_SelectedTown != nullptr; }
    void Deselect();
    void ToggleHelpUI();
    // Shows the whole field of the current map size; done again whenever the
    // size changes while the editor is shown (a level opened, a size typed
    // or undone), which also undoes the battle camera's own zoom limit.
    void FrameMap();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Subscription m_MapChange;
    engine::Subscription m_MapSizeChange;
    engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;

    sim::Town* m_SelectedTown = nullptr;
    bool m_Panning = false;
    engine::Vector2 m_StartDragPoint;
};

} // namespace editor
