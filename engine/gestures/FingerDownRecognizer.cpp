/*
 * Raises one event for each finger marked as down in this frame, so several fingers landing
 * together give several events.
 */
#include "engine/gestures/FingerDownRecognizer.h"

#include "engine/app/Time.h"

namespace engine {

void FingerDownRecognizer::Update()
{
    Step(m_Input.Read(Time::UnscaledDeltaTime()));
}

void FingerDownRecognizer::Step(const GestureFrame& frame)
{
    for (const Finger& f : frame.fingers) {
        if (f.downThisFrame) {
            m_OnFingerDown.Raise(FingerDownEvent{f.id, f.position});
        }
    }
}

} // namespace engine
