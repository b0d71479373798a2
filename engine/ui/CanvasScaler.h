#pragma once

#include "engine/core/MathTypes.h"
#include "engine/scene/Component.h"

namespace engine {

enum class EScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

// Makes a screen-space canvas independent of the output resolution: with
// ScaleWithScreenSize the canvas is laid out at the reference resolution and
// scaled to the output, matching its width (match 0), its height (match 1) or
// a logarithmic blend of both; with ConstantPixelSize one reference unit is
// `ScaleFactor()` pixels. Sits on the Canvas object, which reads it; it never
// moves elements itself.
class CanvasScaler : public Component {
public:
    EScaleMode ScaleMode() const { return m_Mode; }
    void SetScaleMode(EScaleMode mode) { m_Mode = mode; }
    Vector2 ReferenceResolution() const { return m_Reference; }
    void SetReferenceResolution(Vector2 resolution) { m_Reference = resolution; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = Clamp01(match); }
    float ScaleFactor() const { return m_ScaleFactor; }
    // Fails with ArgumentOutOfRangeError for a factor that is not positive.
    void SetScaleFactor(float factor);

    // Output pixels per reference unit for an output of that size (1 for an
    // empty output or reference).
    float ScaleFactorFor(int width, int height) const;

private:
    EScaleMode m_Mode = EScaleMode::ScaleWithScreenSize;
    Vector2 m_Reference{800.0f, 600.0f};
    float m_Match = 0.0f;
    float m_ScaleFactor = 1.0f;
};

} // namespace engine
