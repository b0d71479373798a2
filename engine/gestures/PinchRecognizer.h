#pragma once

#include "engine/gestures/ContinuousGestureRecognizer.h"

namespace engine {

// Recognises a two-finger pinch: it starts once the distance between the
// first two fingers has changed by MinDistanceChange pixels, and reports on
// every frame the gap changes the gap (Gap), its change (Delta) and the
// fingers' midpoint (Position, DeltaMove); lifting either tracked finger
// ends it. On the desktop the mouse wheel stands in for the fingers: the
// first notch starts a pinch around the mouse pointer with a synthetic gap of
// WHEEL_START_GAP pixels, each notch away from the user opens the gap by
// WHEEL_GAP_PER_NOTCH pixels (towards the user closes it), and the pinch ends
// WHEEL_END_DELAY seconds after the last notch. Delivers to OnPinch. Never
// moves anything itself.
class PinchRecognizer : public ContinuousGestureRecognizer {
public:
    static constexpr float DEFAULT_MIN_DISTANCE_CHANGE = 5.0f;
    static constexpr float WHEEL_START_GAP = 200.0f;
    static constexpr float WHEEL_GAP_PER_NOTCH = 20.0f;
    static constexpr float WHEEL_END_DELAY = 0.25f;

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
    EGestureRecognitionState RecognizeWheel(const GestureFrame& frame);

    PinchGesture m_Gesture;
    Event<const PinchGesture&> m_OnPinch;
    std::int64_t m_FingerId0 = 0;
    std::int64_t m_FingerId1 = 0;
    float m_WheelIdle = 0.0f;
};

} // namespace engine
