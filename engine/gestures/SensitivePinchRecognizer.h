#pragma once

#include "engine/gestures/ContinuousGestureRecognizer.h"
#include "engine/gestures/WheelPinch.h"

namespace engine {

// A two-finger recogniser that, unlike PinchRecognizer, starts as soon as two
// fingers are down and keeps reporting while they move together: every
// change of the finger gap above GAP_TOLERANCE pixels and every move of
// their midpoint is delivered, with the gap (Gap), its change (Delta) and
// the midpoint's movement (DeltaMove). It tracks the first two fingers of
// the frame; lifting either of them ends it, whatever other fingers are
// down. The mouse wheel stands in for the fingers on the desktop
// (WheelPinch). Delivers to OnPinch. Never moves anything itself.
class SensitivePinchRecognizer : public ContinuousGestureRecognizer {
public:
    static constexpr float GAP_TOLERANCE = 0.001f;
    static constexpr EGestureResetMode DEFAULT_RESET_MODE = EGestureResetMode::NextFrame;
    static constexpr bool SUPPORT_FINGER_CLUSTERING = false;

    Event<const SensitivePinchGesture&>& OnPinch() { return m_OnPinch; }
    const SensitivePinchGesture& Gesture() const { return m_Gesture; }

    int RequiredFingerCount() const { return 2; }
    // The count is fixed: asking for another writes a warning and changes
    // nothing.
    void SetRequiredFingerCount(int count);

protected:
    bool CanBegin(const GestureFrame& frame) override;
    void OnBegin(const GestureFrame& frame) override;
    EGestureRecognitionState OnRecognize(const GestureFrame& frame) override;
    bool RecognizeOnStartFrame() const override { return m_Gesture.FromWheel; }
    ContinuousGesture& Record() override { return m_Gesture; }
    void Notify() override { m_OnPinch.Raise(m_Gesture); }

private:
    SensitivePinchGesture m_Gesture;
    Event<const SensitivePinchGesture&> m_OnPinch;
    std::int64_t m_FingerId0 = 0;
    std::int64_t m_FingerId1 = 0;
    WheelPinch m_Wheel;
};

} // namespace engine
