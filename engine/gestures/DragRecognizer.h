#pragma once

#include "engine/gestures/ContinuousGestureRecognizer.h"

namespace engine {

// Recognises a one-finger drag (a touch, or the mouse with button 0 held):
// it starts once the finger has moved MoveTolerance pixels from where it
// went down, reports DeltaMove (movement this frame, screen pixels) and
// TotalMove on every frame it moves, and ends when the finger lifts (the
// last DeltaMove is kept, for flings). A second finger fails a running drag
// (a pinch takes over). Delivers to OnDrag. Never moves anything itself.
class DragRecognizer : public ContinuousGestureRecognizer {
public:
    static constexpr float DEFAULT_MOVE_TOLERANCE = 5.0f;

    float moveTolerance = DEFAULT_MOVE_TOLERANCE;

    Event<const DragGesture&>& OnDrag() { return m_OnDrag; }
    const DragGesture& Gesture() const { return m_Gesture; }

protected:
    bool CanBegin(const GestureFrame& frame) override;
    void OnBegin(const GestureFrame& frame) override;
    EGestureRecognitionState OnRecognize(const GestureFrame& frame) override;
    ContinuousGesture& Record() override { return m_Gesture; }
    void Notify() override { m_OnDrag.Raise(m_Gesture); }

private:
    DragGesture m_Gesture;
    Event<const DragGesture&> m_OnDrag;
    std::int64_t m_FingerId = 0;
};

} // namespace engine
