/*
 * Finds a graphic's rectangle and canvas, mixes its drawn colour and hit-tests it against its
 * rectangle on screen.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

Color Graphic::DrawColor(float groupAlpha) const
{
    Color c = m_Color * m_TransitionTint;
    // Group alpha fades without darkening: colour, tint and group alphas of 0.5 each give 0.125.
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Contains(Vector2 screenPoint) const
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return false;
    }
    const Rect r = rect->ScreenRect();
    // An element with no area is never hit.
    return r.width > 0.0f && r.height > 0.0f && r.Contains(screenPoint);
}

} // namespace engine
