#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace screens {

// Lays the result panel out for the screen's shape: on a wide screen the
// statistics and the army chart stand side by side in a wide panel, on a
// tall one (a phone held upright) the chart stands below the statistics in
// a narrow, tall panel. It takes the arrangement that needs the less
// shrinking to fit the room its parent leaves (the parent's size less the
// margins and the buttons' row at the bottom), shrinks the panel uniformly
// when even that does not fit, and centres it in that room. A component of
// the end screen's object, which is stretched over the canvas; it sets the
// panel's size, scale and position and the two columns' positions and sizes
// each late update, and nothing else. Upright, the rows of the statistics
// table left empty at its end (factions not in the level) give their height
// back: the chart moves up and the panel shrinks. The sizes are authoring
// data, in canvas units; the positions are offsets from the panel's top
// centre.
class ResultPanelLayout : public engine::Component {
public:
    struct Arrangement {
        engine::Vector2 panelSize;
        engine::Vector2 statsPosition;
        engine::Vector2 chartPosition;
        engine::Vector2 chartSize;
    };

    engine::GameObject* panel = nullptr;
    engine::GameObject* stats = nullptr;
    engine::GameObject* chart = nullptr;
    Arrangement wide;
    Arrangement tall;
    // One object per table row, in order, active while its row shows.
    std::vector<engine::GameObject*> tableRows;
    float rowHeight = 0.0f;
    float margin = 16.0f;
    // The height of the buttons' row at the bottom of the parent.
    float reservedBottom = 112.0f;

    bool Tall() const { return m_Tall; }
    float Scale() const { return m_Scale; }
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }

private:
    bool m_Tall = false;
    float m_Scale = 1.0f;
};

} // namespace screens
