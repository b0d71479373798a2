/*
 * Picks one of two renderer calls: a nine-slice draw for a Sliced image with a valid, bordered
 * sprite, and an ordinary image draw for the rest, including images without a sprite.
 */
#include "engine/ui/UIImage.h"

#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Reference pixels per unit: a border of N texture pixels on a sprite of
// this density is N reference units wide.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100.0f;

} // namespace

void UIImage::Draw(Renderer2D& renderer, float groupAlpha)
{
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr) {
        return;
    }
    const Rect rect = rt->ScreenRect();
    const Color color = DrawColor(groupAlpha);
    if (color.a <= 0.0f) {
        return;
    }
    const Sprite* sprite = GetSprite();
    if (m_Type == EImageType::Sliced && sprite != nullptr && sprite->Valid() && !sprite->border.IsZero()) {
        const Canvas* canvas = GetCanvas();
        // The width of a one-unit canvas square is the number of output pixels per unit; without a
        // canvas it is 1.
        const Rect unit = canvas != nullptr ? canvas->CanvasToScreenRect({0, 0, 1, 1}) : Rect{0, 0, 1, 1};
        DrawSliced(renderer, rect, color, unit.width);
        return;
    }
    ImageDraw draw;
    draw.rect = rect;
    draw.color = color;
    // A Sliced image without a border ends up here and ignores the aspect setting, so it still
    // fills its rectangle.
    draw.preserveAspect = m_PreserveAspect && m_Type != EImageType::Sliced;
    if (m_Type == EImageType::Filled) {
        draw.fillMethod = m_FillMethod;
        draw.fillAmount = m_FillAmount;
        draw.fillOrigin = m_FillOrigin;
        draw.fillClockwise = m_FillClockwise;
    }
    renderer.DrawImage(sprite, draw);
}

void UIImage::DrawSliced(Renderer2D& renderer, Rect r, Color color, float canvasScale)
{
    // Needs a sprite to be set, which Draw has checked.
    const Sprite& s = *m_Sprite;
    // At canvas scale 2 and density 200, k is 2 * 100 / 200 = 1, so a 10-pixel border stays 10
    // pixels wide.
    const float k = canvasScale * REFERENCE_PIXELS_PER_UNIT / (s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f);
    ImageDraw draw;
    draw.rect = r;
    draw.color = color;
    // The renderer shrinks borders wider than the rectangle in proportion.
    renderer.DrawSlicedImage(s, draw, {s.border.left * k, s.border.bottom * k, s.border.right * k, s.border.top * k});
}

} // namespace engine
