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
        const Rect unit = canvas != nullptr ? canvas->CanvasToScreenRect({0, 0, 1, 1}) : Rect{0, 0, 1, 1};
        DrawSliced(renderer, rect, color, unit.width);
        return;
    }
    ImageDraw draw;
    draw.rect = rect;
    draw.color = color;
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
    const Sprite& s = *m_Sprite;
    const float k = canvasScale * REFERENCE_PIXELS_PER_UNIT / (s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f);
    float left = s.border.left * k;
    float right = s.border.right * k;
    float top = s.border.top * k;
    float bottom = s.border.bottom * k;
    // Borders wider than the rectangle shrink in proportion.
    if (left + right > r.width && left + right > 0.0f) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float f = r.height / (top + bottom);
        top *= f;
        bottom *= f;
    }
    // Cuts across the screen rectangle and the sprite's texture rectangle,
    // both measured from their top-left corners.
    const float sx[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float sy[4] = {r.y, r.y + top, r.YMax() - bottom, r.YMax()};
    const Rect t = s.rect;
    const float tx[4] = {t.x, t.x + s.border.left, t.XMax() - s.border.right, t.XMax()};
    const float ty[4] = {t.y, t.y + s.border.top, t.YMax() - s.border.bottom, t.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect screen{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect tex{tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]};
            if (screen.width <= 0.0f || screen.height <= 0.0f || tex.width <= 0.0f || tex.height <= 0.0f) {
                continue;
            }
            Sprite piece = s;
            piece.rect = tex;
            piece.border = {};
            ImageDraw draw;
            draw.rect = screen;
            draw.color = color;
            renderer.DrawImage(&piece, draw);
        }
    }
}

} // namespace engine
