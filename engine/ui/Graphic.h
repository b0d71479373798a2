#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class RectTransform;
class Renderer2D;

// The base of the UI elements that draw (Image, RawImage, Text): a colour, a
// tint that selectables set for their transitions, and whether the element
// catches the pointer (`raycastTarget`). It draws into its object's
// RectTransform (an element without one draws nothing and is never hit) on the
// canvas above it, in hierarchy order. Draw is called by the UI pass only.
class Graphic : public Component {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // Multiplies the colour; set by a Selectable's colour transition.
    Color TransitionTint() const { return m_TransitionTint; }
    void SetTransitionTint(Color tint) { m_TransitionTint = tint; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // The colour drawn: colour × transition tint, alpha × `groupAlpha`.
    Color DrawColor(float groupAlpha) const;
    // Whether a screen point (output pixels) falls on this element.
    virtual bool Contains(Vector2 screenPoint) const;

    // Queues the element on the renderer as screen items, with the alpha of
    // its canvas groups.
    virtual void Draw(Renderer2D& renderer, float groupAlpha) = 0;

private:
    Color m_Color = Color::White();
    Color m_TransitionTint = Color::White();
    bool m_RaycastTarget = true;
};

} // namespace engine
