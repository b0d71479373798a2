/*
 * Works out where and how large a label appears and passes it to the renderer in one DrawText
 * call. AnchorPoint and the style carry the same alignments, so the text is placed around the
 * matching point of the rectangle.
 */
#include "engine/ui/Text.h"

#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Vector2 Text::AnchorPoint() const
{
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return {};
    }
    const Rect r = rt->ScreenRect();
    const float x = m_Horizontal == EHorizontalAlign::Left     ? r.x
                    : m_Horizontal == EHorizontalAlign::Center ? r.x + r.width * 0.5f
                                                               : r.XMax();
    const float y = m_Vertical == EVerticalAlign::Top      ? r.y
                    : m_Vertical == EVerticalAlign::Middle ? r.y + r.height * 0.5f
                                                           : r.YMax();
    return {x, y};
}

void Text::Draw(Renderer2D& renderer, float groupAlpha)
{
    if (m_Font == nullptr || m_Text.empty() || GetRectTransform() == nullptr || m_Font->PixelSize() <= 0) {
        return;
    }
    const Canvas* canvas = GetCanvas();
    // Scaled parents (a zoomed map, a pulsing panel) scale the text with them.
    const RectTransform* rt = GetRectTransform();
    // Measures a vertical step of one local unit on the canvas. The difference of two points
    // cancels the offset, and fabs keeps a flipped parent from giving a negative scale.
    const float hierarchyScale = std::fabs(rt->LocalToCanvas({0.0f, 1.0f}).y - rt->LocalToCanvas({0.0f, 0.0f}).y);
    const float unit = (canvas != nullptr ? canvas->CanvasToScreenRect({0, 0, 1, 1}).height : 1.0f) * hierarchyScale;
    // Size 24 with unit 2 and a 48-pixel font gives 24 * 2 / 48 = 1.
    const float scale = m_FontSize * unit / static_cast<float>(m_Font->PixelSize());
    if (scale <= 0.0f) {
        return;
    }
    TextStyle style;
    style.color = DrawColor(groupAlpha);
    style.horizontal = m_Horizontal;
    style.vertical = m_Vertical;
    style.outlineWidth = m_OutlineWidth;
    style.outlineColor = m_OutlineColor;
    // The outline does not pass through DrawColor, so it takes the group's fade here.
    style.outlineColor.a *= groupAlpha;
    renderer.DrawText(m_Text, *m_Font, AnchorPoint(), style, {}, scale);
}

} // namespace engine
