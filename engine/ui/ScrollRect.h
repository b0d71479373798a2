#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class RectTransform;

// A scroll view: the pointer drags the `content` element about inside the
// `viewport` element (its own object's RectTransform unless set), along the
// axes that are switched on. The content never leaves a gap: after every
// move it is pushed back so that it covers the viewport wherever it is big
// enough to, and with `coverViewport` its uniform local scale is raised to
// the smallest one that covers the viewport in both directions whenever it
// is below that (so any screen shape, portrait included, shows only
// content). Let go while moving, the content glides on (inertia) and slows
// by `decelerationRate` per second until it stops or meets an edge.
// Elements on the content that take the pointer themselves (markers, say)
// forward their down, drag and up here so that a drag that starts on them
// still scrolls, and ask DraggedSincePress whether their click was a drag.
// Moves only the content's anchored position and scale; owns nothing.
class ScrollRect : public Component, public UIPointerHandler {
public:
    // A press that moves further than this (output pixels) is a drag, not a
    // click.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    bool coverViewport = true;

    // Canvas units per second.
    Vector2 Velocity() const { return m_Velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool Dragging() const { return m_Dragging; }
    bool DraggedSincePress() const { return m_DraggedSincePress; }

    // The smallest uniform content scale that covers the viewport.
    float CoverScale() const;
    // Puts an element of the content (its pivot) as near the middle of the
    // viewport as the edges allow.
    void CentreOn(const RectTransform& element);
    // Moves the content by an offset in canvas units, whatever the axis
    // switches say (a zoom about the fingers); the edges apply after.
    void MoveContent(Vector2 canvasOffset);
    // Applies the cover scale and the edges now (the component does it each
    // frame after its own move).
    void Fit();

    void OnUIPointerDown(const PointerEventData& e) override;
    void OnUIDrag(const PointerEventData& e) override;
    void OnUIPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* Viewport() const;
    // Canvas units per unit of the content's parent space.
    Vector2 ParentScale() const;
    // Output pixels per canvas unit.
    float PixelsPerUnit() const;
    // The canvas-unit move that brings the content back over the viewport.
    Vector2 EdgeCorrection() const;

    Vector2 m_Velocity;
    Vector2 m_PreviousPosition;
    bool m_HasPrevious = false;
    bool m_Dragging = false;
    bool m_DraggedSincePress = false;
};

} // namespace engine
