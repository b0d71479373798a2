/*
 * Turns calls, range changes and pointer positions into one stored value. Each write to it goes
 * through Constrain and then UpdateVisuals. The pointer path makes a fraction along the slider's
 * axis, then a value, and ends in SetValue, so a drag notifies listeners just as a call does.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace engine {

void Slider::SetRange(float min, float max)
{
    if (min > max) {
        std::swap(min, max);
    }
    m_Min = min;
    m_Max = max;
    // Pulls the old value into the new range: at value 5, SetRange(10, 8) becomes 8..10 and the
    // value moves to 8, which raises the event.
    SetValue(m_Value);
}

void Slider::SetWholeNumbers(bool whole)
{
    m_WholeNumbers = whole;
    SetValue(m_Value);
}

float Slider::Constrain(float value) const
{
    // NaN and both infinities become the minimum, even positive infinity.
    if (!std::isfinite(value)) {
        value = m_Min;
    }
    value = Clamp(value, m_Min, m_Max);
    if (m_WholeNumbers) {
        // Rounding can leave a fractional range, hence the second clamp: in 0.5..2.6, 2.6 rounds
        // to 3 and comes back to 2.
        value = Clamp(std::round(value), std::ceil(m_Min), std::floor(m_Max));
    }
    return value;
}

void Slider::SetValue(float value)
{
    const float old = m_Value;
    SetValueWithoutNotify(value);
    // Compares stored values, not the request: in whole mode at 1, asking for 1.4 raises nothing.
    if (m_Value != old) {
        m_OnValueChanged.Raise(m_Value);
    }
}

void Slider::SetValueWithoutNotify(float value)
{
    m_Value = Constrain(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    // A range of zero width would divide by zero.
    return m_Max > m_Min ? (m_Value - m_Min) / (m_Max - m_Min) : 0.0f;
}

void Slider::SetNormalizedValue(float t)
{
    SetValue(LerpUnclamped(m_Min, m_Max, Clamp01(t)));
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_Fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_Handle = handle;
    UpdateVisuals();
}

void Slider::OnUIPointerDown(const PointerEventData& e)
{
    Selectable::OnUIPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnUIDrag(const PointerEventData& e)
{
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 screen)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    const RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const Rect r = rt->ScreenRect();
    float t = 0.0f;
    switch (m_Direction) {
    case ESliderDirection::LeftToRight:
        t = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
        break;
    case ESliderDirection::RightToLeft:
        t = r.width > 0.0f ? (r.XMax() - screen.x) / r.width : 0.0f;
        break;
    // Screen y runs down.
    case ESliderDirection::BottomToTop:
        t = r.height > 0.0f ? (r.YMax() - screen.y) / r.height : 0.0f;
        break;
    case ESliderDirection::TopToBottom:
        t = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
        break;
    }
    // Beyond the rectangle t leaves 0..1; SetNormalizedValue clamps it.
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    const bool horizontal =
        m_Direction == ESliderDirection::LeftToRight || m_Direction == ESliderDirection::RightToLeft;
    // Anchors count y upwards, unlike the screen, so here TopToBottom is the reversed one.
    const bool reversed = m_Direction == ESliderDirection::RightToLeft || m_Direction == ESliderDirection::TopToBottom;
    if (m_Fill != nullptr) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        float& lo = horizontal ? min.x : min.y;
        float& hi = horizontal ? max.x : max.y;
        // At t = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
        if (reversed) {
            lo = 1.0f - t;
        } else {
            hi = t;
        }
        m_Fill->SetAnchors(min, max);
    }
    if (m_Handle != nullptr) {
        const float at = reversed ? 1.0f - t : t;
        m_Handle->SetAnchors(horizontal ? Vector2{at, 0.0f} : Vector2{0.0f, at},
                             horizontal ? Vector2{at, 1.0f} : Vector2{1.0f, at});
    }
}

} // namespace engine
