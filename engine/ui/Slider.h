#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ESliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A UI slider: a value between min and max (whole numbers only if asked),
// set by pressing or dragging along its rectangle, or by SetValue. The value
// is kept inside min..max; OnValueChanged is raised on every change (not when
// the value stays the same). The fill rectangle's anchors follow the value, as
// does the handle's. Non-interactable sliders ignore the pointer.
class Slider : public Selectable {
public:
    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    // Sets both ends (swapped when given the wrong way round) and clamps the value.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between min and max.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    ESliderDirection Direction() const { return m_Direction; }
    void SetDirection(ESliderDirection direction) { m_Direction = direction; }
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    Event<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnUIPointerDown(const PointerEventData& e) override;
    void OnUIDrag(const PointerEventData& e) override;

private:
    float Constrain(float value) const;
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    ESliderDirection m_Direction = ESliderDirection::LeftToRight;
    RectTransform* m_Fill = nullptr;
    RectTransform* m_Handle = nullptr;
    Event<float> m_OnValueChanged;
};

} // namespace engine
