#pragma once

#include "engine/core/Event.h"
#include "engine/gestures/GestureInput.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/scene/Component.h"

namespace engine {

// The base of recognisers of gestures that last (drag, pinch): each frame it
// reads the fingers from engine Input (or takes a frame given to Step) and
// runs the life cycle Ready → Started → InProgress… → Ended (or Failed),
// going back to Ready on the frame after it ended. A subclass says when the
// gesture may begin (CanBegin, after its movement threshold), fills the
// record when it begins (OnBegin) and updates it each frame (OnRecognize,
// returning the new state). The record is delivered to the subclass's own
// event when the gesture starts, on each update the subclass reports, when
// it ends, and when it fails after having started; OnStateChanged reports
// every change of state. A component of the scene object that listens; never
// changes Input.
class ContinuousGestureRecognizer : public Component {
public:
    EGestureRecognitionState State() const { return m_State; }
    // (previous state, new state).
    Event<EGestureRecognitionState, EGestureRecognitionState>& OnStateChanged() { return m_StateChanged; }

    // One frame of recognition; the component's Update calls it with the
    // frame read from Input.
    void Step(const GestureFrame& frame);

protected:
    void Update() override;

    virtual bool CanBegin(const GestureFrame& frame) = 0;
    virtual void OnBegin(const GestureFrame& frame) = 0;
    virtual EGestureRecognitionState OnRecognize(const GestureFrame& frame) = 0;
    // True when the record should also be updated in the frame it started.
    virtual bool RecognizeOnStartFrame() const { return false; }
    // The gesture record of the subclass, for its state.
    virtual ContinuousGesture& Record() = 0;
    // Raises the subclass's typed event with its record.
    virtual void Notify() = 0;
    // An update the subclass does not want delivered (nothing changed).
    void SkipNotification() { m_SkipNotification = true; }

private:
    void SetState(EGestureRecognitionState state);
    void Recognize(const GestureFrame& frame);

    GestureInput m_Input;
    EGestureRecognitionState m_State = EGestureRecognitionState::Ready;
    Event<EGestureRecognitionState, EGestureRecognitionState> m_StateChanged;
    bool m_SkipNotification = false;
};

} // namespace engine
