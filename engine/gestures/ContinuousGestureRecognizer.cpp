/*
 * Drives the gesture life cycle one frame at a time, with subclasses deciding when a gesture
 * begins and how it goes on.
 */
#include "engine/gestures/ContinuousGestureRecognizer.h"

#include "engine/app/Time.h"

namespace engine {

void ContinuousGestureRecognizer::Update()
{
    Step(m_Input.Read(Time::UnscaledDeltaTime()));
}

void ContinuousGestureRecognizer::SetState(EGestureRecognitionState state)
{
    if (state == m_State) {
        return;
    }
    const EGestureRecognitionState previous = m_State;
    m_State = state;
    // The record is updated before the event, so listeners find the new state in it.
    Record().State = state;
    m_StateChanged.Raise(previous, state);
}

void ContinuousGestureRecognizer::Step(const GestureFrame& frame)
{
    using S = EGestureRecognitionState;
    // Ready lasts no full frame here: a new gesture can begin in this same step.
    if (m_State == S::Ended || m_State == S::Failed) {
        SetState(S::Ready);
    }
    if (m_State == S::Ready) {
        if (!CanBegin(frame)) {
            return;
        }
        // Assigns through the base type, so only the ContinuousGesture fields are cleared; OnBegin
        // has to set a subclass's own.
        Record() = {};
        OnBegin(frame);
        SetState(S::Started);
        Notify();
        if (!RecognizeOnStartFrame()) {
            return;
        }
    }
    Recognize(frame);
}

void ContinuousGestureRecognizer::Recognize(const GestureFrame& frame)
{
    using S = EGestureRecognitionState;
    m_SkipNotification = false;
    const S next = OnRecognize(frame);
    if (next == S::Ready || next == S::Started) {
        return;
    }
    SetState(next);
    // Skipping works only for InProgress; an end or failure is still delivered.
    if (next != S::InProgress || !m_SkipNotification) {
        Notify();
    }
}

} // namespace engine
