#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace sim {
class TerrainData;
}

namespace editor {

class Brush;
class LevelEditor;

// The terrain brush of the editor's terrain tab: while the right button is
// held it blends the terrain cells under a circle towards the chosen
// material's value, at most once every PAINT_INTERVAL seconds, and records
// the stroke as one edit when the button is let go. The circle follows the
// mouse. It paints the editor's map only.
class TerrainEditor : public engine::Component {
public:
    static constexpr float PAINT_INTERVAL = 0.1f;

    // Authoring data.
    engine::GameObject* circle = nullptr;
    Brush* brush = nullptr;
    LevelEditor* levelEditor = nullptr;

    float lastBrushInvokeTime = 0.0f;
    engine::Vector2 selectedValue{1.0f, 1.0f};

    void SetValue(engine::Vector2 value) { selectedValue = value; }
    // Every cell back to (0, 0).
    void Clear();
    // One paint step at the map point `at` on `terrain` (the cell rule: a
    // square of f = ceil(size × resolution) cells around the nearest cell,
    // from -f/2 up to f/2 truncated, inside the circle of diameter f; only the
    // flat index is bounds-checked), then the terrain's change is announced.
    void PaintAt(sim::TerrainData& terrain, engine::Vector2 at) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_Stroke = false;
};

} // namespace editor
