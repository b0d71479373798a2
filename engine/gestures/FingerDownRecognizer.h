#pragma once

#include "engine/core/Event.h"
#include "engine/gestures/GestureInput.h"
#include "engine/gestures/GestureTypes.h"
#include "engine/scene/Component.h"

namespace engine {

// Reports every finger that touches down (and the mouse button 0 press on
// the desktop) through OnFingerDown, once per finger, in the frame it goes
// down. A component of the listening object; never changes Input.
class FingerDownRecognizer : public Component {
public:
    Event<const FingerDownEvent&>& OnFingerDown() { return m_OnFingerDown; }
    void Step(const GestureFrame& frame);

protected:
    void Update() override;

private:
    GestureInput m_Input;
    Event<const FingerDownEvent&> m_OnFingerDown;
};

} // namespace engine
