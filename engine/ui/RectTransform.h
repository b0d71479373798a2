#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// The layout of a UI element inside its parent's rectangle, in the canvas's
// reference units (x right, y up): the anchors (fractions of the parent's
// rectangle), the pivot (a fraction of its own), the pivot's offset from the
// anchor point and the size beyond the anchors' span. The parent is the
// RectTransform of the parent object, or the whole canvas when the parent is
// the Canvas object (or not a UI element). The object's local scale (x, y)
// scales the element and its children about the pivot. Everything is computed
// through the parents on every call, so it is never stale. Rotation is not
// part of UI layout. Never moves other elements.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 a) { m_AnchorMin = a; }
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 a) { m_AnchorMax = a; }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 p) { m_Pivot = p; }
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_AnchoredPosition = p; }
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 s) { m_SizeDelta = s; }
    // Stretches the element over the whole parent.
    void Stretch();

    // The canvas that lays this element out (nearest Canvas up the hierarchy).
    Canvas* GetCanvas() const;
    // The element's size in reference units, before scaling.
    Vector2 Size() const;
    // The element's rectangle in its own space (origin at the pivot).
    Rect LocalRect() const;
    // A point of the element's own space in canvas units (origin at the
    // canvas's lower-left corner).
    Vector2 LocalToCanvas(Vector2 local) const;
    // The element's rectangle in canvas units (lower-left corner and size).
    Rect CanvasRect() const;
    // The element's rectangle in output pixels (top-left corner, y down) as
    // drawn this frame; empty without a canvas.
    Rect ScreenRect() const;

private:
    // The parent's local rectangle, and whether a parent RectTransform exists.
    const RectTransform* ParentRect() const;
    Vector2 PivotInParent(Rect parentLocal) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100.0f, 100.0f};
};

} // namespace engine
