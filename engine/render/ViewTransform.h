#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

// What drawing needs to know of an orthographic camera: the world point at the
// centre of the output, half the visible height in world units, and the output
// size in pixels. The camera class fills it each frame.
struct OrthoView {
    Vector2 centre;
    float halfHeight = 5.0f;
    int outputWidth = 0;
    int outputHeight = 0;
};

// Maps world points (+y up) to output pixels (origin top-left, +y down) and back
// for one OrthoView. A value; it fails with ArgumentOutOfRangeError on a view
// with no height or an empty output rather than dividing by zero.
class ViewTransform {
public:
    ViewTransform() = default;
    explicit ViewTransform(const OrthoView& view);

    const OrthoView& View() const { return m_View; }
    // Output pixels per world unit (the same on both axes).
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector2 WorldToScreen(Vector2 world) const
    {
        return {(world.x - m_View.centre.x) * m_PixelsPerUnit + m_View.outputWidth * 0.5f,
                m_View.outputHeight * 0.5f - (world.y - m_View.centre.y) * m_PixelsPerUnit};
    }
    Vector2 ScreenToWorld(Vector2 screen) const
    {
        return {(screen.x - m_View.outputWidth * 0.5f) / m_PixelsPerUnit + m_View.centre.x,
                (m_View.outputHeight * 0.5f - screen.y) / m_PixelsPerUnit + m_View.centre.y};
    }
    // The visible world rectangle.
    Rect VisibleWorld() const;

private:
    OrthoView m_View{{0, 0}, 1.0f, 2, 2};
    float m_PixelsPerUnit = 1.0f;
};

} // namespace engine
