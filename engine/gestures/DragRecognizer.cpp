/*
 * Recognises a drag by following one finger's id and recording its movement between frames.
 */
#include "engine/gestures/DragRecognizer.h"

namespace engine {

bool DragRecognizer::CanBegin(const GestureFrame& frame)
{
    if (frame.fingers.size() != 1) {
        return false;
    }
    const Finger& f = frame.fingers.front();
    // Straight distance from the touch-down point: an offset of (3, 4) is 5 pixels and just
    // reaches the default tolerance.
    return (f.position - f.startPosition).Magnitude() >= moveTolerance;
}

void DragRecognizer::OnBegin(const GestureFrame& frame)
{
    const Finger& f = frame.fingers.front();
    m_FingerId = f.id;
    m_Gesture.StartPosition = f.startPosition;
    m_Gesture.Position = f.position;
    m_Gesture.DeltaMove = {};
    m_Gesture.TotalMove = f.position - f.startPosition;
    m_Gesture.FingerCount = 1;
}

EGestureRecognitionState DragRecognizer::OnRecognize(const GestureFrame& frame)
{
    // Looked up before the count is checked, so lifting this finger ends the drag even if another
    // is down. The record is left alone, keeping the last DeltaMove.
    const Finger* f = frame.FindFinger(m_FingerId);
    if (f == nullptr) {
        return EGestureRecognitionState::Ended;
    }
    if (frame.fingers.size() != 1) {
        return EGestureRecognitionState::Failed;
    }
    m_Gesture.DeltaMove = f->position - m_Gesture.Position;
    m_Gesture.Position = f->position;
    m_Gesture.TotalMove = f->position - m_Gesture.StartPosition;
    if (m_Gesture.DeltaMove.SqrMagnitude() == 0.0f) {
        SkipNotification();
    }
    return EGestureRecognitionState::InProgress;
}

} // namespace engine
