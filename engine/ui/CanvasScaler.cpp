/*
 * Validates the fixed scale factor and works out the scale for a given output size.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Errors.h"

#include <cmath>
#include <string>

namespace engine {

void CanvasScaler::SetScaleFactor(float factor)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        throw ArgumentOutOfRangeError("Canvas scale factor must be positive, got " + std::to_string(factor));
    }
    m_ScaleFactor = factor;
}

float CanvasScaler::ScaleFactorFor(int width, int height) const
{
    if (m_Mode == EScaleMode::ConstantPixelSize) {
        return m_ScaleFactor;
    }
    if (width <= 0 || height <= 0 || m_Reference.x <= 0.0f || m_Reference.y <= 0.0f) {
        return 1.0f;
    }
    // Blending the logarithms keeps a 2× wider and 2× narrower screen
    // symmetric around the reference.
    const float logWidth = std::log2(static_cast<float>(width) / m_Reference.x);
    const float logHeight = std::log2(static_cast<float>(height) / m_Reference.y);
    // With reference 800 by 600, output 1600 by 600 and match 0.5, the logarithms are 1 and 0, the
    // blend is 0.5 and the scale is about 1.41.
    return std::exp2(LerpUnclamped(logWidth, logHeight, m_Match));
}

} // namespace engine
