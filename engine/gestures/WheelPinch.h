#pragma once

#include "engine/gestures/GestureTypes.h"

namespace engine {

// The mouse wheel standing in for two fingers on the desktop, shared by the
// pinch recognisers: the first notch starts a pinch around the mouse pointer
// with a synthetic gap of START_GAP pixels, each notch away from the user
// opens the gap by GAP_PER_NOTCH pixels (towards the user closes it), and
// the pinch ends END_DELAY seconds after the last notch or as soon as real
// fingers arrive. Owned by its recogniser; writes only the record it is given.
class WheelPinch {
public:
    static constexpr float START_GAP = 200.0f;
    static constexpr float GAP_PER_NOTCH = 20.0f;
    static constexpr float END_DELAY = 0.25f;

    // True for a frame in which the wheel turns and no two fingers are down.
    static bool WheelOnly(const GestureFrame& frame);

    void Begin(const GestureFrame& frame, PinchGesture& gesture);
    // The new state; `notify` is false for an update that changed nothing.
    EGestureRecognitionState Recognize(const GestureFrame& frame, PinchGesture& gesture, bool& notify);

private:
    float m_Idle = 0.0f;
};

} // namespace engine
