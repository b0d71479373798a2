/*
 * Merges touches and the mouse into one list of fingers, with touches taking precedence.
 */
#include "engine/gestures/GestureInput.h"

#include "engine/input/Input.h"

namespace engine {

GestureFrame GestureInput::Read(float deltaTime)
{
    GestureFrame frame;
    frame.deltaTime = deltaTime;
    frame.wheel = Input::MouseScrollDelta();
    frame.mousePosition = Input::MousePosition();
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        frame.touch = true;
        for (const Touch& t : touches) {
            // Leaving out lifted touches is what makes FindFinger return null and a drag end.
            if (t.phase == ETouchPhase::Ended || t.phase == ETouchPhase::Canceled) {
                continue;
            }
            frame.fingers.push_back(Finger{t.fingerId, t.position, t.startPosition, t.phase == ETouchPhase::Began});
        }
        // Returns even if no finger is left, so the mouse is not read in the frame the last touch
        // ends.
        return frame;
    }
    if (Input::GetMouseButtonDown(0)) {
        // Kept for the whole press, as the drag threshold is measured from it.
        m_MousePressPosition = frame.mousePosition;
    }
    if (Input::GetMouseButton(0)) {
        frame.fingers.push_back(
            Finger{MOUSE_FINGER_ID, frame.mousePosition, m_MousePressPosition, Input::GetMouseButtonDown(0)});
    }
    return frame;
}

} // namespace engine
