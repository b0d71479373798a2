/*
 * Checks an orthographic view and derives its pixel scale and visible world rectangle; the
 * constructor refuses sizes that are not positive before VisibleWorld can divide by the scale.
 */
#include "engine/render/ViewTransform.h"

#include "engine/core/Errors.h"

#include <string>

namespace engine {

ViewTransform::ViewTransform(const OrthoView& view) : m_View(view)
{
    // The negated test refuses a NaN half-height too.
    if (!(view.halfHeight > 0.0f) || view.outputWidth <= 0 || view.outputHeight <= 0) {
        throw ArgumentOutOfRangeError("view: half-height " + std::to_string(view.halfHeight) + " and output " +
                                      std::to_string(view.outputWidth) + "x" + std::to_string(view.outputHeight) +
                                      " must be positive");
    }
    // Half-height 5 on 720 rows gives 720 / 10 = 72 pixels per unit.
    m_PixelsPerUnit = static_cast<float>(view.outputHeight) / (2.0f * view.halfHeight);
}

Rect ViewTransform::VisibleWorld() const
{
    const float halfWidth = m_View.outputWidth * 0.5f / m_PixelsPerUnit;
    return {m_View.centre.x - halfWidth, m_View.centre.y - m_View.halfHeight, halfWidth * 2.0f,
            m_View.halfHeight * 2.0f};
}

} // namespace engine
