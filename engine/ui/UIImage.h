#pragma once

#include "engine/render/DrawTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <optional>

namespace engine {

enum class EImageType { Simple = 0, Sliced = 1, Filled = 2 };

// A UI picture (named apart from the pixel Image of engine/render): a sprite (or, without one, a plain rectangle in its
// colour) drawn over its rectangle, tinted. Simple stretches it (or keeps its aspect with preserveAspect); Sliced keeps
// the sprite's 9-slice borders at their size (scaled with the canvas) and stretches the middle; Filled shows
// `fillAmount` of it, growing by the fill method from the fill origin (the
// progress bars). Holds the sprite as a value; the texture's owner must
// outlive the drawing.
class UIImage : public Graphic {
public:
    const Sprite* GetSprite() const { return m_Sprite ? &*m_Sprite : nullptr; }
    void SetSprite(const Sprite& sprite) { m_Sprite = sprite; }
    void ClearSprite() { m_Sprite.reset(); }
    EImageType Type() const { return m_Type; }
    void SetType(EImageType type) { m_Type = type; }
    EFillMethod FillMethod() const { return m_FillMethod; }
    void SetFillMethod(EFillMethod method) { m_FillMethod = method; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    FillOrigin GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_FillOrigin = origin; }
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }

    void Draw(Renderer2D& renderer, float groupAlpha) override;

private:
    void DrawSliced(Renderer2D& renderer, Rect rect, Color color, float canvasScale);

    std::optional<Sprite> m_Sprite;
    EImageType m_Type = EImageType::Simple;
    EFillMethod m_FillMethod = EFillMethod::Horizontal;
    float m_FillAmount = 1.0f;
    FillOrigin m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

} // namespace engine
