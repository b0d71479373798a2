#pragma once

#include "engine/core/MathTypes.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace screens {

// The drawing area of the army chart: a light plot with a few level lines,
// one line per faction, and a square mark (with a thin line down to the time
// axis) for each capture. Points are fractions of the area (x: 0 the level
// start, 1 its end; y: 0 no soldiers, 1 the top of the scale), so the plot
// scales with the screen; line widths are in canvas units. The data is set
// by ArmyChart; the plot only draws it and never reads the model.
class ArmyChartPlot : public engine::Graphic {
public:
    struct Line {
        engine::Color color;
        std::vector<engine::Vector2> points;
    };
    struct Mark {
        engine::Vector2 at;
        engine::Color color;
    };

    // Authoring data, in canvas units where they are sizes.
    engine::Color background{1.0f, 0.97f, 0.90f, 0.92f};
    engine::Color gridColor{0.16f, 0.12f, 0.20f, 0.16f};
    engine::Color axisColor{0.16f, 0.12f, 0.20f, 0.85f};
    engine::Color outlineColor{0.16f, 0.12f, 0.20f, 0.9f};
    float lineWidth = 4.0f;
    float outlineWidth = 2.0f;
    float markSize = 12.0f;
    int gridLines = 4;

    void SetData(std::vector<Line> lines, std::vector<Mark> marks);
    const std::vector<Line>& Lines() const { return m_Lines; }
    const std::vector<Mark>& Marks() const { return m_Marks; }

    void Draw(engine::Renderer2D& renderer, float groupAlpha) override;

private:
    std::vector<Line> m_Lines;
    std::vector<Mark> m_Marks;
    std::vector<engine::Vector2> m_Scratch;
};

} // namespace screens
