/*
 * Paints terrain cells under a round brush and groups the paint steps of one button hold into a
 * single edit. Update moves the circle, closes a finished stroke, then paints if the button, the
 * panels and the interval allow it. m_Stroke is true from the first paint step until CommitEdit is
 * called, either on release or when the component is disabled.
 */
#include "editor/TerrainEditor.h"

#include "editor/Brush.h"
#include "editor/LevelEditor.h"
#include "engine/app/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "simulation/Map.h"
#include "simulation/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace editor {

void TerrainEditor::OnEnable()
{
    if (circle != nullptr) {
        circle->SetActive(true);
    }
}

void TerrainEditor::OnDisable()
{
    if (circle != nullptr) {
        circle->SetActive(false);
    }
    // Leaving the tab in the middle of a stroke ends it here, since no later Update would see the
    // release.
    if (m_Stroke && levelEditor != nullptr) {
        m_Stroke = false;
        levelEditor->CommitEdit();
    }
}

void TerrainEditor::Clear()
{
    if (levelEditor != nullptr) {
        levelEditor->Map().GetTerrainData().Reset();
        levelEditor->CommitEdit();
    }
}

void TerrainEditor::Update()
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || brush == nullptr || levelEditor == nullptr) {
        return;
    }
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
    if (circle != nullptr) {
        const engine::Vector3 old = circle->GetTransform().Position();
        circle->GetTransform().SetPosition({world.x, world.y, old.z});
        circle->GetTransform().SetLocalScale({brush->size, brush->size, 1.0f});
    }
    // Checked ahead of the early return below, so a release over a panel still closes the stroke.
    if (m_Stroke && !engine::Input::GetMouseButton(1)) {
        m_Stroke = false;
        levelEditor->CommitEdit();
    }
    const float now = engine::Time::TimeSinceStart();
    if (!engine::Input::GetMouseButton(1) || engine::Input::IsPointerOverUI() ||
        !(now > lastBrushInvokeTime + PAINT_INTERVAL)) {
        return;
    }
    lastBrushInvokeTime = now;
    m_Stroke = true;
    PaintAt(levelEditor->Map().GetTerrainData(), {world.x, world.y});
}

// Reads brush without a check: callers need it set, as Update makes sure.
void TerrainEditor::PaintAt(sim::TerrainData& terrain, engine::Vector2 at) const
{
    const int rm = terrain.resolutionMultiplier;
    const int f = static_cast<int>(std::ceil(brush->size * static_cast<float>(rm)));
    // nearbyint rounds halves to the even neighbour.
    const int cx = static_cast<int>(std::nearbyint((at.x + static_cast<float>(terrain.mapSize.x) / 2.0f) * rm));
    const int cy = static_cast<int>(std::nearbyint((at.y + static_cast<float>(terrain.mapSize.y) / 2.0f) * rm));
    const long long row = static_cast<long long>(terrain.mapSize.x) * rm;
    const long long cells = static_cast<long long>(terrain.values.size());
    // The share of the old value that survives one step. Intensity 25 keeps 0.75, so a cell at 0
    // painted towards 1 becomes 0.25, then 0.4375; 100 or more sets the value outright.
    const float keep = std::clamp(1.0f - brush->intensity / 100.0f, 0.0f, 1.0f);
    for (int i = -f / 2; i < f / 2; ++i) {
        for (int j = -f / 2; j < f / 2; ++j) {
            const long long index = (cx + i) + static_cast<long long>(cy + j) * row;
            if (index < 0 || index >= cells) {
                continue;
            }
            // With f = 4 the offset (-2, 0) lies at distance 2 and is painted, while (-2, -2) at
            // 2.83 is left out.
            if (std::sqrt(static_cast<float>(i * i + j * j)) > static_cast<float>(f) * 0.5f) {
                continue;
            }
            engine::Vector2& v = terrain.values[static_cast<std::size_t>(index)];
            v = {selectedValue.x + (v.x - selectedValue.x) * keep, selectedValue.y + (v.y - selectedValue.y) * keep};
        }
    }
    // Once for the whole step, not for each cell.
    terrain.UpdateChange();
}

} // namespace editor
