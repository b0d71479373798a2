#pragma once

#include "engine/gestures/ContinuousGestureRecognizer.h"
#include "engine/gestures/WheelPinch.h"

namespace engine {

// Recognises a two-finger pinch or pan: it starts once the distance between
// the first two fingers has changed, or their midpoint has travelled, by
// MinDistanceChange pixels, and reports on every frame the gap or the
// midpoint changes the gap (Gap), its change (Delta) and the fingers'
// midpoint (Position, DeltaMove); lifting either tracked finger ends it. On the desktop the mouse wheel stands in for
// the fingers (WheelPinch). Delivers to OnPinch. Never moves anything itself.
class PinchRecognizer : public ContinuousGestureRecognizer {
public:
    static constexpr float DEFAULT_MIN_DISTANCE_CHANGE = 5.0f;
    static constexpr float WHEEL_START_GAP = WheelPinch::START_GAP;
    static constexpr float WHEEL_GAP_PER_NOTCH = WheelPinch::GAP_PER_NOTCH;
    static constexpr float WHEEL_END_DELAY = WheelPinch::END_DELAY;

    float minDistanceChange = DEFAULT_MIN_DISTANCE_CHANGE;

    Event<const PinchGesture&>& OnPinch() { return m_OnPinch; }
    const PinchGesture& Gesture() const { return m_Gesture; }

protected:
    bool CanBegin(const GestureFrame& frame) override;
    void OnBegin(const GestureFrame& frame) override;
    EGestureRecognitionState OnRecognize(const GestureFrame& frame) override;
    bool RecognizeOnStartFrame() const override { return m_Gesture.FromWheel; }
    ContinuousGesture& Record() override { return m_Gesture; }
    void Notify() override { m_OnPinch.Raise(m_Gesture); }

private:
    PinchGesture m_Gesture;
    Event<const PinchGesture&> m_OnPinch;
    std::int64_t m_FingerId0 = 0;
    std::int64_t m_FingerId1 = 0;
    WheelPinch m_Wheel;
};

} // namespace engine
