/*
 * Turns wheel notches into changes of a made-up finger gap, written into the caller's record.
 * Begin sets up the record and the idle clock but applies no notch; Recognize does that, then
 * counts idle time until the pinch ends.
 */
#include "engine/gestures/WheelPinch.h"

namespace engine {

bool WheelPinch::WheelOnly(const GestureFrame& frame)
{
    return !frame.touch && frame.fingers.size() < 2 && frame.wheel.y != 0.0f;
}

void WheelPinch::Begin(const GestureFrame& frame, PinchGesture& gesture)
{
    gesture.FromWheel = true;
    gesture.FingerCount = 0;
    gesture.Gap = START_GAP;
    gesture.Delta = 0.0f;
    gesture.DeltaMove = {};
    gesture.StartPosition = frame.mousePosition;
    gesture.Position = frame.mousePosition;
    m_Idle = 0.0f;
}

EGestureRecognitionState WheelPinch::Recognize(const GestureFrame& frame, PinchGesture& gesture, bool& notify)
{
    notify = true;
    if (frame.touch && frame.fingers.size() >= 2) {
        // Real fingers arrived: the synthetic pinch gives way.
        gesture.Delta = 0.0f;
        return EGestureRecognitionState::Ended;
    }
    gesture.DeltaMove = frame.mousePosition - gesture.Position;
    gesture.Position = frame.mousePosition;
    gesture.TotalMove = gesture.Position - gesture.StartPosition;
    if (frame.wheel.y == 0.0f) {
        gesture.Delta = 0.0f;
        m_Idle += frame.deltaTime;
        // With frames of 0.1 s the idle time reaches 0.1, 0.2 and then 0.3, so the third frame
        // without a notch ends the pinch.
        if (m_Idle >= END_DELAY) {
            return EGestureRecognitionState::Ended;
        }
        notify = false;
        return EGestureRecognitionState::InProgress;
    }
    m_Idle = 0.0f;
    // One notch away from the user takes the gap from 200 to 220; one notch back returns it to
    // 200.
    gesture.Delta = frame.wheel.y * GAP_PER_NOTCH;
    gesture.Gap += gesture.Delta;
    return EGestureRecognitionState::InProgress;
}

} // namespace engine
