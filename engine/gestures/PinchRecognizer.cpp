/*
 * Follows two fingers by id and keeps one record of their gap and midpoint, with the change of
 * both since the last update. CanBegin measures against the touch-down positions, OnBegin stores
 * the ids and fills the record, and OnRecognize moves it on. A wheel frame takes another path into
 * the same record: FromWheel, set at the start, sends the later frames to m_Wheel.
 */
#include "engine/gestures/PinchRecognizer.h"

#include <cmath>

namespace engine {

bool PinchRecognizer::CanBegin(const GestureFrame& frame)
{
    if (WheelPinch::WheelOnly(frame)) {
        return true;
    }
    if (frame.fingers.size() < 2) {
        return false;
    }
    const Finger& a = frame.fingers[0];
    const Finger& b = frame.fingers[1];
    const float startGap = Vector2::Distance(a.startPosition, b.startPosition);
    const float gap = Vector2::Distance(a.position, b.position);
    // Two fingers moved together at a steady gap are a pan: the midpoint's
    // travel starts the gesture as a change of the gap does.
    const Vector2 travel = (a.position + b.position - a.startPosition - b.startPosition) * 0.5f;
    // Fingers that both move 6 to the right keep their gap but travel 6, which passes the default
    // of 5; moving each 3 outwards changes the gap by 6 with no travel.
    return std::abs(gap - startGap) >= minDistanceChange || travel.Magnitude() >= minDistanceChange;
}

void PinchRecognizer::OnBegin(const GestureFrame& frame)
{
    m_Gesture.Delta = 0.0f;
    m_Gesture.DeltaMove = {};
    if (WheelPinch::WheelOnly(frame)) {
        m_Wheel.Begin(frame, m_Gesture);
        return;
    }
    m_Gesture.FromWheel = false;
    const Finger& a = frame.fingers[0];
    const Finger& b = frame.fingers[1];
    m_FingerId0 = a.id;
    m_FingerId1 = b.id;
    m_Gesture.FingerCount = 2;
    m_Gesture.StartPosition = (a.startPosition + b.startPosition) * 0.5f;
    m_Gesture.Position = (a.position + b.position) * 0.5f;
    m_Gesture.TotalMove = m_Gesture.Position - m_Gesture.StartPosition;
    // The gap starts from the present distance, so the spread that passed the threshold does not
    // show up in Delta, while TotalMove already holds the travel since touch-down.
    m_Gesture.Gap = Vector2::Distance(a.position, b.position);
}

EGestureRecognitionState PinchRecognizer::OnRecognize(const GestureFrame& frame)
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
    if (a == nullptr || b == nullptr) {
        m_Gesture.Delta = 0.0f;
        return EGestureRecognitionState::Ended;
    }
    const Vector2 mid = (a->position + b->position) * 0.5f;
    const float gap = Vector2::Distance(a->position, b->position);
    // Both changes are taken against the old record, so each must be computed before its field is
    // overwritten.
    m_Gesture.Delta = gap - m_Gesture.Gap;
    m_Gesture.Gap = gap;
    m_Gesture.DeltaMove = mid - m_Gesture.Position;
    m_Gesture.Position = mid;
    m_Gesture.TotalMove = mid - m_Gesture.StartPosition;
    if (m_Gesture.Delta == 0.0f && m_Gesture.DeltaMove.SqrMagnitude() == 0.0f) {
        SkipNotification();
    }
    return EGestureRecognitionState::InProgress;
}

} // namespace engine
