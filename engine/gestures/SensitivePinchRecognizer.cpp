/*
 * Runs a two-finger gesture without a start threshold: CanBegin needs just two fingers or a wheel
 * turn, OnBegin remembers the ids of the first two fingers, and OnRecognize compares their present
 * gap and midpoint with the record of the frame before. FromWheel picks between the finger path
 * and m_Wheel, and both write the same record.
 */
#include "engine/gestures/SensitivePinchRecognizer.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

void SensitivePinchRecognizer::SetRequiredFingerCount(int)
{
    Log::Warning("Pinch only supports 2 fingers");
}

bool SensitivePinchRecognizer::CanBegin(const GestureFrame& frame)
{
    return WheelPinch::WheelOnly(frame) || frame.fingers.size() >= 2;
}

void SensitivePinchRecognizer::OnBegin(const GestureFrame& frame)
{
    if (WheelPinch::WheelOnly(frame)) {
        m_Wheel.Begin(frame, m_Gesture);
        return;
    }
    const Finger& a = frame.fingers[0];
    const Finger& b = frame.fingers[1];
    m_FingerId0 = a.id;
    m_FingerId1 = b.id;
    m_Gesture.FromWheel = false;
    m_Gesture.FingerCount = 2;
    m_Gesture.StartPosition = (a.startPosition + b.startPosition) * 0.5f;
    m_Gesture.Position = (a.position + b.position) * 0.5f;
    // The travel between touch-down and the start is kept as the first DeltaMove, whereas Delta
    // starts at zero because Gap is the present distance.
    m_Gesture.DeltaMove = m_Gesture.Position - m_Gesture.StartPosition;
    m_Gesture.TotalMove = m_Gesture.DeltaMove;
    m_Gesture.Gap = Vector2::Distance(a.position, b.position);
    m_Gesture.Delta = 0.0f;
}

EGestureRecognitionState SensitivePinchRecognizer::OnRecognize(const GestureFrame& frame)
{
    if (m_Gesture.FromWheel) {
        bool notify = true;
        const EGestureRecognitionState state = m_Wheel.Recognize(frame, m_Gesture, notify);
        if (!notify) {
            SkipNotification();
        }
        return state;
    }
    const Finger* a = frame.FindFinger(m_FingerId0);
    const Finger* b = frame.FindFinger(m_FingerId1);
    if (frame.fingers.size() < 2 || a == nullptr || b == nullptr) {
        m_Gesture.Delta = 0.0f;
        return EGestureRecognitionState::Ended;
    }
    const Vector2 mid = (a->position + b->position) * 0.5f;
    m_Gesture.DeltaMove = mid - m_Gesture.Position;
    m_Gesture.Position = mid;
    m_Gesture.TotalMove = mid - m_Gesture.StartPosition;
    const float gap = Vector2::Distance(a->position, b->position);
    const float old = m_Gesture.Gap;
    // The gap is stored even when its change is below the tolerance, so the test compares
    // neighbouring updates and not a sum: a gap growing by 0.0005 a frame with a still midpoint is
    // not reported.
    m_Gesture.Gap = gap;
    if (std::abs(gap - old) > GAP_TOLERANCE || m_Gesture.DeltaMove.SqrMagnitude() != 0.0f) {
        m_Gesture.Delta = gap - old;
    } else {
        SkipNotification();
    }
    return EGestureRecognitionState::InProgress;
}

} // namespace engine
