/*
 * Turns the pointer, wheel and keys into town selection, road links, camera moves and edits made
 * through the LevelEditor. Update first drops a selection that has lost its view, then handles
 * press, drag, release, wheel and keys in that order. What the press sets decides the rest of the
 * gesture: m_SelectedTown makes a release on another town a link, m_Panning makes the drag move
 * the camera. The town and map panels take turns as the selection changes, and FrameMap places the
 * camera again when the map size changes.
 */
#include "editor/PlayerInputsEditor.h"

#include "editor/CameraInitPosition.h"
#include "editor/LevelEditor.h"
#include "editor/MapEditUI.h"
#include "editor/TownEditUI.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "simulation/Configs.h"
#include "simulation/Map.h"
#include "simulation/Town.h"
#include "simulation/config/SharedVector2.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// The cycle is Top, Left, Right, Bottom and back to Top; Bottom is handled by the default case.
sim::ETownUIPosition NextPosition(sim::ETownUIPosition p)
{
    switch (p) {
    case sim::ETownUIPosition::Top:
        return sim::ETownUIPosition::Left;
    case sim::ETownUIPosition::Left:
        return sim::ETownUIPosition::Right;
    case sim::ETownUIPosition::Right:
        return sim::ETownUIPosition::Bottom;
    default:
        return sim::ETownUIPosition::Top;
    }
}

} // namespace

void PlayerInputsEditor::Awake()
{
    if (levelEditor != nullptr) {
        // The towns of the old map are gone.
        m_MapChange = engine::Subscribe(levelEditor->OnMapChange, [this](sim::Map&) { Deselect(); });
    }
    // The battle's camera controls hear the size first and cut the shared
    // camera's zoom to the battle's limit, which is not the editor's.
    m_MapSizeChange = engine::Subscribe(sim::Configs::MapSize().OnValueChange, [this] {
        // The main camera is shared, so a size change must not move it while the editor's object
        // is inactive.
        if (GetGameObject().ActiveInHierarchy()) {
            FrameMap();
        }
    });
}

void PlayerInputsEditor::OnDestroy()
{
    // Both callbacks capture this, so the subscriptions end with the component.
    m_MapChange.Reset();
    m_MapSizeChange.Reset();
}

// Leaves the map panel as it is; a caller that wants it in place of the town panel opens it
// itself, as Update does.
void PlayerInputsEditor::Deselect()
{
    m_SelectedTown = nullptr;
    if (townEditUI != nullptr) {
        townEditUI->Close();
    }
}

void PlayerInputsEditor::ToggleHelpUI()
{
    if (helpUI != nullptr) {
        helpUI->SetActive(!helpUI->ActiveSelf());
    }
}

engine::Vector2 PlayerInputsEditor::ScreenToWorld(engine::Vector2 screen) const
{
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera every point maps to the same value, so a drag yields no movement.
    return camera != nullptr ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY() : engine::Vector2{};
}

void PlayerInputsEditor::FrameMap()
{
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector2 size = sim::Configs::MapSize().Value();
    // At least 1, because the height is a divisor below.
    const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    // The canvases scale by the mean (in logs) of the two axes' factors.
    const float scale = std::sqrt(width / 1280.0f * (height / 720.0f));
    // The free part never counts as less than 30% of the screen, which keeps the divisions below
    // sound on small windows. At 1280 x 720 with the default covers it is 1280 - 552 = 728 by 720
    // - 112 = 608 pixels.
    const float freeWidth = std::max(width * 0.3f, width - (coverLeft + coverRight) * scale);
    const float freeHeight = std::max(height * 0.3f, height - (coverTop + coverBottom) * scale);
    // The size counts from the centre, so the field spans -size to +size, with a margin of 0.8 on
    // each side. The axis that needs more room wins: for 8 x 4.5 in 728 x 608 free pixels, height
    // needs 5.3 * 720 / 608 = 6.28 and width 8.8 * 720 / 728 = 8.70, so 8.70 is used.
    const float fit = std::max((size.y + 0.8f) * height / freeHeight, (size.x + 0.8f) * height / freeWidth);
    camera->SetOrthographicSize(std::clamp(fit, MIN_ZOOM, MAX_ZOOM * 2.0f));
    const engine::Vector3 old = camera->GetTransform().Position();
    // The field sits in the middle of what the panels leave free.
    const float worldPerPixel = 2.0f * camera->OrthographicSize() / height;
    const float shiftX = (coverLeft - coverRight) * scale * 0.5f;
    const float shiftY = (coverTop - coverBottom) * scale * 0.5f;
    // The camera moves opposite to the way the field should shift. With the default covers at 1280
    // x 720 the free area's centre lies 10 pixels left of and 56 below the screen's centre, so the
    // camera goes 10 pixels' worth right and 56 up. Depth is kept.
    camera->GetTransform().SetPosition({-shiftX * worldPerPixel, shiftY * worldPerPixel, old.z});
}

void PlayerInputsEditor::Update()
{
    if (levelEditor == nullptr) {
        return;
    }
    // The town may have been removed through its own panel since the last frame; the selection is
    // dropped before the code below uses it.
    if (m_SelectedTown != nullptr && levelEditor->ViewOf(*m_SelectedTown) == nullptr) {
        m_SelectedTown = nullptr;
    }
    const engine::Vector2 mouse = engine::Input::PointerPosition();
    const bool overUi = engine::Input::IsPointerOverUI();
    // While the camera's start marker is selected, presses and drags here are ignored.
    const bool marker = cameraInitPosition != nullptr && cameraInitPosition->selected;
    if (engine::Input::GetPointerDown() && !marker) {
        sim::Town* hit = levelEditor->TownUnder(mouse, TOWN_RAY_LENGTH);
        // Outside Edit mode a press on a town selects nothing and is treated like a press on the
        // ground.
        if (hit != nullptr && levelEditor->Mode() == ELevelEditorMode::Edit) {
            m_SelectedTown = hit;
            if (townEditUI != nullptr) {
                townEditUI->Open(*hit);
            }
            if (mapEditUI != nullptr) {
                mapEditUI->Close();
            }
        } else if (!overUi) {
            Deselect();
            if (mapEditUI != nullptr) {
                mapEditUI->Open();
            }
            m_Panning = true;
            m_StartDragPoint = mouse;
        }
    }
    if (m_Panning && engine::Input::GetPointer() && m_SelectedTown == nullptr && !marker) {
        // The ground under the pointer stays under it.
        const engine::Vector2 delta = ScreenToWorld(m_StartDragPoint) - ScreenToWorld(mouse);
        if (engine::Camera* camera = engine::Camera::Main();
            camera != nullptr && (delta.x != 0.0f || delta.y != 0.0f)) {
            const engine::Vector2 size = sim::Configs::MapSize().Value();
            engine::Vector3 p = camera->GetTransform().Position();
            // The camera's centre may leave the field by 2 units at most: with a size of 8, x
            // stays within -10 to 10.
            p.x = std::clamp(p.x + delta.x, -size.x - 2.0f, size.x + 2.0f);
            p.y = std::clamp(p.y + delta.y, -size.y - 2.0f, size.y + 2.0f);
            camera->GetTransform().SetPosition(p);
        }
        // The camera has moved, so the next frame measures from here. Movement past the limit is
        // not saved up, and dragging back takes effect at once.
        m_StartDragPoint = mouse;
    }
    if (engine::Input::GetPointerUp()) {
        sim::Town* hit = levelEditor->TownUnder(mouse, TOWN_RAY_LENGTH);
        // The press selected the first town, so a release on a different one is a link; a plain
        // click ends on the selected town itself and links nothing.
        if (hit != nullptr && m_SelectedTown != nullptr && hit != m_SelectedTown && !m_Panning) {
            levelEditor->LinkTowns(*m_SelectedTown, *hit);
        }
        m_Panning = false;
        m_StartDragPoint = {};
    }
    if (!overUi) {
        const float wheel = engine::Input::MouseScrollDelta().y;
        if (engine::Camera* camera = engine::Camera::Main(); camera != nullptr && wheel != 0.0f) {
            // Each notch scales by the same ratio: from 10, one notch up gives 9 and one notch
            // down about 11.1.
            camera->SetOrthographicSize(
                std::clamp(camera->OrthographicSize() * std::pow(0.9f, wheel), MIN_ZOOM, MAX_ZOOM * 2.0f));
        }
    }
    // A name or a number being typed keeps its letters and Delete.
    const bool keys = !LevelEditor::TypingInField();
    if (keys && m_SelectedTown != nullptr && engine::Input::GetKeyDown(SDLK_u)) {
        m_SelectedTown->SetTownUiPosition(NextPosition(m_SelectedTown->TownUiPosition()));
        levelEditor->CommitEdit();
    }
    if (keys && m_SelectedTown != nullptr && engine::Input::GetKeyDown(SDLK_DELETE)) {
        // Deselect clears the member, so the pointer is copied first. The panel lets go of the
        // town before it is removed.
        sim::Town* town = m_SelectedTown;
        Deselect();
        levelEditor->RemoveTown(*town);
        // Nothing is selected any more: the map's panel takes the town's place,
        // as after a click on the ground.
        if (mapEditUI != nullptr) {
            mapEditUI->Open();
        }
    }
    // Unlike U and Delete this also works while a field is being typed in.
    if (engine::Input::GetKeyDown(SDLK_ESCAPE) && levelEditor->Mode() != ELevelEditorMode::Edit &&
        levelEditor->Mode() != ELevelEditorMode::None) {
        levelEditor->SetMode(ELevelEditorMode::Edit);
    }
    if (engine::Input::GetKeyDown(SDLK_F1)) {
        ToggleHelpUI();
    }
}

} // namespace editor
