/*
 * Draws the stored lines and marks from back to front: background, level lines, guide lines, army
 * lines, capture marks and finally the axes. SetData replaces the whole content, and Draw maps its
 * fractions onto the current screen rectangle on each call, so a resize needs no new data. Sizes
 * are scaled from canvas units to output pixels, and each colour is faded by the same alpha.
 */
#include "screens/stats/ArmyChartPlot.h"

#include "engine/render/Renderer2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace screens {

namespace {

engine::Color Faded(engine::Color c, float alpha)
{
    // Multiplied, not replaced, so a colour keeps its own transparency: 0.92 in a group at 0.5
    // becomes 0.46.
    c.a *= alpha;
    return c;
}

} // namespace

void ArmyChartPlot::SetData(std::vector<Line> lines, std::vector<Mark> marks)
{
    m_Lines = std::move(lines);
    m_Marks = std::move(marks);
}

void ArmyChartPlot::Draw(engine::Renderer2D& renderer, float groupAlpha)
{
    const engine::RectTransform* rt = GetRectTransform();
    // A zero width would make the division for `unit` below fail.
    if (rt == nullptr || rt->Size().x <= 0.0f) {
        return;
    }
    const engine::Rect rect = rt->ScreenRect();
    // Output pixels per canvas unit, with every scale above the plot.
    const float unit = rect.width / rt->Size().x;
    const float alpha = DrawColor(groupAlpha).a;
    // Flips y, because the fractions grow upwards and the screen downwards: in a rectangle at y
    // 100 with height 200, 0.25 lands at 250. Clamping keeps stray points on the plot's edge.
    const auto at = [&](engine::Vector2 f) {
        return engine::Vector2{rect.x + std::clamp(f.x, 0.0f, 1.0f) * rect.width,
                               rect.y + (1.0f - std::clamp(f.y, 0.0f, 1.0f)) * rect.height};
    };
    const auto line = [&](std::initializer_list<engine::Vector2> points, float width, engine::Color color) {
        engine::LineStyle style;
        style.width = width * unit;
        style.color = Faded(color, alpha);
        renderer.DrawScreenLineStrip(std::vector<engine::Vector2>(points), style);
    };

    engine::ImageDraw back;
    back.rect = rect;
    back.color = Faded(background, alpha);
    renderer.DrawImage(nullptr, back);
    // Starts at 1 because the axis covers the zero level; four lines stand at 0.25, 0.5, 0.75 and
    // 1.
    for (int i = 1; i <= gridLines; ++i) {
        const float y = static_cast<float>(i) / static_cast<float>(gridLines);
        line({at({0.0f, y}), at({1.0f, y})}, 1.0f, gridColor);
    }

    // The marks' guide lines go under the armies, the marks over them.
    for (const Mark& mark : m_Marks) {
        // `line` fades by the plot's alpha as well, so the two factors multiply.
        line({at({mark.at.x, 0.0f}), at(mark.at)}, 1.5f, Faded(mark.color, 0.55f));
    }
    for (const Line& l : m_Lines) {
        // Reused for each line, so its storage need not be allocated again.
        m_Scratch.clear();
        for (const engine::Vector2 p : l.points) {
            m_Scratch.push_back(at(p));
        }
        engine::LineStyle style;
        // A dark edge keeps light colours apart from the light plot.
        style.width = (lineWidth + 2.0f * outlineWidth) * unit;
        style.color = Faded(outlineColor, alpha);
        renderer.DrawScreenLineStrip(m_Scratch, style);
        // The same strip again, narrower: 4 units over 8 leave a dark edge of 2 on each side.
        style.width = lineWidth * unit;
        style.color = Faded(l.color, alpha);
        renderer.DrawScreenLineStrip(m_Scratch, style);
    }
    for (const Mark& mark : m_Marks) {
        const engine::Vector2 c = at(mark.at);
        const float outer = (markSize + 2.0f * outlineWidth) * unit;
        const float inner = markSize * unit;
        engine::ImageDraw square;
        square.rect = {c.x - outer * 0.5f, c.y - outer * 0.5f, outer, outer};
        square.color = Faded(outlineColor, alpha);
        renderer.DrawImage(nullptr, square);
        square.rect = {c.x - inner * 0.5f, c.y - inner * 0.5f, inner, inner};
        square.color = Faded(mark.color, alpha);
        renderer.DrawImage(nullptr, square);
    }
    line({at({0.0f, 1.0f}), at({0.0f, 0.0f}), at({1.0f, 0.0f})}, 2.0f, axisColor);
}

} // namespace screens
